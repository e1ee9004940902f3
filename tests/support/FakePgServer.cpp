/*
 * Plays the server side of PostgreSQL's startup exchange on a loopback port, one client at a time,
 * and makes the certificates its TLS uses. MakeTestCertificates writes a root and a server
 * certificate signed by it, whose paths go to the FakePgServer constructor. The constructor
 * listens first and then starts a thread running Serve, so a client can connect as soon as it
 * returns. Serve reads each client through a Channel, which starts plain and turns to TLS once its
 * ssl pointer is set. Only the atomics change while both threads run: stop_ goes to the thread,
 * the counters come back from it.
 */
#include "tests/support/FakePgServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "common/Error.h"

namespace veltrano::test {

namespace {

[[noreturn]] void Fail(const std::string& what) { throw Error(5, "FakePgServer", what); }

template <typename T, void (*Free)(T*)>
struct Freed {
    void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Freed<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Freed<X509, X509_free>>;

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext || X509_add_ext(cert, ext, -1) != 1) Fail("Cannot add a certificate extension.");
    // X509_add_ext stores a duplicate, so the extension made here still has to be freed.
    X509_EXTENSION_free(ext);
}

// A certificate for `key` named `commonName`, signed by the issuer's key
// (itself when no issuer is given).
Certificate Make(EVP_PKEY* key, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey, long serial,
                 const std::string& altNames) {
    Certificate cert(X509_new());
    if (!cert) Fail("Cannot make a certificate.");
    // The version field counts from zero: 2 means X.509 v3, the version that carries extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7 * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
    // Without an issuer the certificate is its own signer, so its subject must be filled in before
    // the issuer name is copied from it.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    // altNames also picks the kind of certificate: empty makes an authority that may sign others,
    // anything else a server certificate valid for those names.
    if (altNames.empty()) {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert.get(), signer, NID_subject_alt_name, altNames.c_str());
    }
    // Signing comes last because the signature covers every field set above.
    if (X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) == 0) Fail("Cannot sign a certificate.");
    return cert;
}

template <typename Write>
void WritePem(const std::filesystem::path& file, Write write) {
    FILE* out = std::fopen(file.c_str(), "w");
    if (!out) Fail("Cannot write " + file.string());
    ::fchmod(::fileno(out), 0600);
    // The PEM writers return 1 on success. The result is kept until the file is closed, so a
    // failure does not leave it open.
    const bool ok = write(out) == 1;
    std::fclose(out);
    if (!ok) Fail("Cannot write " + file.string());
}

// One client's byte stream, plain or inside the TLS session made on it.
struct Channel {
    int fd;
    SSL* ssl = nullptr;
    // Fills the whole buffer or returns false, looping because one call may deliver only part of
    // it. A closed connection, an error and a receive timeout all give false; a size of zero gives
    // true at once.
    bool Read(void* into, std::size_t size) {
        auto* p = static_cast<unsigned char*>(into);
        while (size > 0) {
            const long got = ssl ? SSL_read(ssl, p, static_cast<int>(size)) : ::recv(fd, p, size, 0);
            if (got <= 0) return false;
            p += got;
            size -= static_cast<std::size_t>(got);
        }
        return true;
    }
    bool Write(const std::vector<unsigned char>& bytes) {
        if (ssl) return SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
        return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
};

std::uint32_t BigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
void Append(std::vector<unsigned char>& out, std::uint32_t n) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(n >> shift));
}

// An authentication request: 'R', its length, the code and what follows it.
std::vector<unsigned char> Request(std::uint32_t code, const std::string& rest) {
    std::vector<unsigned char> out{'R'};
    // The length counts itself and the code but not the leading 'R': 15 bytes of rest give 23,
    // none gives 8.
    Append(out, static_cast<std::uint32_t>(8 + rest.size()));
    Append(out, code);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// Each code is a major number in the high 16 bits and a minor in the low: 3 * 65536 = 196608 is
// protocol 3.0, and 1234 * 65536 + 5679 = 80877103 asks for TLS.
constexpr std::uint32_t kSslRequest = 80877103, kGssRequest = 80877104, kProtocol3 = 196608;

}  // namespace

TestCertificates MakeTestCertificates(const std::filesystem::path& folder, const std::string& stem,
                                      const std::string& serverName) {
    Key rootKey(EVP_EC_gen("P-256"));
    Key serverKey(EVP_EC_gen("P-256"));
    if (!rootKey || !serverKey) Fail("Cannot make a key.");
    const Certificate root = Make(rootKey.get(), stem + " test root", nullptr, nullptr, 1, {});
    const Certificate server =
        Make(serverKey.get(), serverName, root.get(), rootKey.get(), 2, "DNS:" + serverName + ",IP:127.0.0.1");
    TestCertificates files{folder / (stem + "-root.crt"), folder / (stem + ".crt"), folder / (stem + ".key")};
    WritePem(files.root, [&](FILE* out) { return PEM_write_X509(out, root.get()); });
    WritePem(files.certificate, [&](FILE* out) { return PEM_write_X509(out, server.get()); });
    WritePem(files.key, [&](FILE* out) {
        // No cipher is given, so the key is written unencrypted and Serve can load it without a
        // passphrase.
        return PEM_write_PrivateKey(out, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    return files;
}

FakePgServer::FakePgServer(Tls tls, Asks asks, const TestCertificates& certificates)
    : tls_(tls), asks_(asks), certificates_(certificates) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which one.
    at.sin_port = 0;
    socklen_t size = sizeof at;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
        ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size) != 0) {
        // The destructor does not run when a constructor throws, so the socket is closed here.
        if (listener_ >= 0) ::close(listener_);
        Fail("Cannot listen on 127.0.0.1.");
    }
    port_ = ntohs(at.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

FakePgServer::~FakePgServer() {
    // Serve looks at stop_ between clients, so the join waits out a poll of at most 50 ms, or the
    // client being served. The listener is closed only after that, while no thread uses it.
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

void FakePgServer::Serve() {
    std::unique_ptr<SSL_CTX, Freed<SSL_CTX, SSL_CTX_free>> context;
    if (tls_ == Tls::Offered) {
        context.reset(SSL_CTX_new(TLS_server_method()));
        if (!context || SSL_CTX_use_certificate_file(context.get(), certificates_.certificate.c_str(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_use_PrivateKey_file(context.get(), certificates_.key.c_str(), SSL_FILETYPE_PEM) != 1)
            context.reset();  // then every TLS request is refused, and the test sees no TLS session
    }
    while (!stop_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0) continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // A client that stops talking does not hold the server up for long.
        timeval limit{5, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        Channel channel{client};
        std::unique_ptr<SSL, Freed<SSL, SSL_free>> session;
        for (;;) {
            unsigned char head[8];
            if (!channel.Read(head, sizeof head)) break;
            const std::uint32_t length = BigEndian(head), code = BigEndian(head + 4);
            // The length includes the 8 bytes already read. The lower bound keeps length - 8 from
            // wrapping around, the upper one limits what a client can make the server allocate; a
            // bare TLS request has length 8 and no body.
            if (length < 8 || length > 10000) break;
            std::vector<unsigned char> body(length - 8);
            if (!body.empty() && !channel.Read(body.data(), body.size())) break;
            if (code == kSslRequest && !channel.ssl) {
                const bool offer = context != nullptr;
                if (!channel.Write({static_cast<unsigned char>(offer ? 'S' : 'N')})) break;
                // After the refusal the connection stays open, and the client may send its startup
                // message in plain.
                if (!offer) continue;
                session.reset(SSL_new(context.get()));
                SSL_set_fd(session.get(), client);
                if (SSL_accept(session.get()) != 1) break;
                // Set only after the handshake, so the one-byte answer above went out in plain and
                // everything from here on is encrypted. A second TLS request inside the session
                // fails the protocol check below and ends the connection.
                channel.ssl = session.get();
                ++tlsSessions_;
                continue;
            }
            if (code == kGssRequest) {
                if (!channel.Write({'N'})) break;
                continue;
            }
            if (code != kProtocol3) break;
            ++startups_;
            // The results of these writes are not checked: if the client has gone, the next Read
            // fails and ends the exchange.
            switch (asks_) {
                case Asks::ClearText: channel.Write(Request(3, {})); break;
                case Asks::Md5: channel.Write(Request(5, std::string("\x01\x02\x03\x04", 4))); break;
                case Asks::ScramWithoutBinding:
                    // The explicit size keeps the embedded zeros: 13 characters of name, its
                    // terminator, and the empty name that ends the list of mechanisms.
                    channel.Write(Request(10, std::string("SCRAM-SHA-256\0\0", 15)));
                    break;
                case Asks::Nothing: channel.Write(Request(0, {})); break;
            }
            // Whatever the client says now; a password is all that counts.
            for (;;) {
                unsigned char type[5];
                if (!channel.Read(type, sizeof type)) break;
                const std::uint32_t size = BigEndian(type + 1);
                // Unlike the startup packets, these messages begin with a type byte that their
                // length leaves out. The length counts only its own 4 bytes and the body, hence
                // the minimum of 4.
                if (size < 4 || size > 10000) break;
                std::vector<unsigned char> rest(size - 4);
                if (!rest.empty() && !channel.Read(rest.data(), rest.size())) break;
                // Clear-text passwords, md5 answers and SCRAM responses all travel under 'p', so
                // each kind is counted alike.
                if (type[0] == 'p') {
                    // Caught; the client hears nothing more.
                    ++passwords_;
                    break;
                }
            }
            break;
        }
        // The TLS closing notice needs the socket still open, and the session does not own the
        // descriptor, so it is freed first and the socket closed separately.
        if (session) SSL_shutdown(session.get());
        session.reset();
        ::close(client);
    }
}

}  // namespace veltrano::test
