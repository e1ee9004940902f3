// A program posing as a PostgreSQL server on 127.0.0.1 (an ephemeral port),
// speaking just enough of the protocol to ask a client for its password the
// way a hostile server would: it answers the TLS request with "no" or with a
// TLS session of its own certificate, then asks for the password in clear
// text, as md5, by SCRAM without channel binding, or lets the client in with
// none. It reads whatever the client sends after that and counts the password
// messages ('p') among it, so a test can prove that none was sent.
//
// Also the certificates a test needs: a root and a server certificate signed
// by it, written as PEM files.
// Read next: platform/db/ServerSession.h (what a client must refuse).
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace veltrano::test {

// Files of a throwaway certificate authority and one server certificate.
struct TestCertificates {
    std::filesystem::path root;  // the root's certificate (sslrootcert)
    std::filesystem::path certificate;
    std::filesystem::path key;  // mode 0600
};
// Writes them into `folder` with names starting `stem`; the server
// certificate names `serverName` (a DNS name) and 127.0.0.1. Raises
// veltrano::Error when OpenSSL cannot make them.
TestCertificates MakeTestCertificates(const std::filesystem::path& folder, const std::string& stem,
                                      const std::string& serverName = "localhost");

class FakePgServer {
public:
    enum class Tls { Refused, Offered };
    enum class Asks { ClearText, Md5, ScramWithoutBinding, Nothing };
    // Listens at once; `certificates` serve when TLS is offered.
    FakePgServer(Tls tls, Asks asks, const TestCertificates& certificates = {});
    ~FakePgServer();
    FakePgServer(const FakePgServer&) = delete;
    FakePgServer& operator=(const FakePgServer&) = delete;

    int Port() const { return port_; }
    // Counts so far: TLS sessions made, startup messages read (each was
    // answered with the request), password messages read.
    int TlsSessions() const { return tlsSessions_; }
    int Startups() const { return startups_; }
    int Passwords() const { return passwords_; }

private:
    void Serve();

    Tls tls_;
    Asks asks_;
    TestCertificates certificates_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> tlsSessions_{0}, startups_{0}, passwords_{0};
    std::thread thread_;
};

}  // namespace veltrano::test
