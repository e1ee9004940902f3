/*
 * Checks an XML reader with three parts: a document that loads text or a file, nodes that answer
 * questions about one element, and lists of nodes. Most tests load the small order file below
 * through Loaded, walk down from the document element and compare names, attributes and text.
 * Missing things are answered with null nodes, empty lists or nullopt, so lookups can be chained
 * without a check at each step. A failed load returns false, describes itself in ParseError and
 * leaves the document without an element.
 */
#include "platform/xml/XmlDocument.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace veltrano {
namespace {

// Shaped like the order files the writers produce: CR LF after every line,
// values in apostrophes, a blank before some end tags.
constexpr const char* kOrders =
    "<root>\r\n"
    "<FileInfo>\r\n"
    "<File Name='Sales Order' Description=''/>\r\n"
    "<RecordCount>2</RecordCount>\r\n"
    "</FileInfo>\r\n"
    "<Orders>\r\n"
    "  <Order OrderNo='SO/1'>\r\n"
    "    <BuyerName>Tom &amp; Jerry </BuyerName>\r\n"
    "    <Items><Item SrNo='1' Code='A1'/><Item SrNo='2' Code='B2'><Item SrNo='2.1'/></Item></Items>\r\n"
    "  </Order>\r\n"
    "  <Order OrderNo='SO/2'><BuyerName>Acme</BuyerName><Items/></Order>\r\n"
    "</Orders>\r\n"
    "</root>\r\n";

// A failed load is reported with EXPECT because gtest's ASSERT macros cannot be used in a function
// that returns a value.
XmlDocument Loaded(const char* text) {
    XmlDocument doc;
    EXPECT_TRUE(doc.LoadXml(text)) << doc.ParseError().reason;
    return doc;
}

TEST(XmlDocument, ChildNodesAreTheElementsWithoutBlankText) {
    XmlDocument doc = Loaded(kOrders);
    XmlNode root = doc.DocumentElement();
    EXPECT_EQ(root.Name(), "root");
    XmlNodeList children = root.ChildNodes();
    // The line breaks around the two elements are blank text and are left out; counted as nodes,
    // they would make five.
    ASSERT_EQ(children.Length(), 2u);
    EXPECT_EQ(children.Item(0).Name(), "FileInfo");
    EXPECT_EQ(children.Item(1).Name(), "Orders");
    // An index past the end gives a null node.
    EXPECT_TRUE(children.Item(2).IsNull());
    EXPECT_EQ(children.Item(1).ChildNodes().Item(1).Attribute("OrderNo"), "SO/2");

    XmlNodeList count = root.SelectSingleNode("FileInfo/RecordCount").ChildNodes();
    // Text that is not blank does count as a node, so the "2" is the single child of RecordCount.
    ASSERT_EQ(count.Length(), 1u);
    EXPECT_EQ(count.Item(0).Name(), "#text");
    EXPECT_EQ(count.Item(0).Text(), "2");
}

TEST(XmlDocument, AbsentAttributeIsNotAnEmptyOne) {
    XmlDocument doc = Loaded(kOrders);
    XmlNode file = doc.DocumentElement().SelectSingleNode("FileInfo/File");
    EXPECT_EQ(file.Attribute("Name"), "Sales Order");
    // The attribute is there with nothing in it, so the optional holds an empty string; the next
    // check, for one that is absent, gets nullopt.
    EXPECT_EQ(file.Attribute("Description"), std::string());
    EXPECT_EQ(file.Attribute("Sender"), std::nullopt);
    EXPECT_EQ(file.Attribute("name"), std::nullopt);  // names keep their case
}

TEST(XmlDocument, TextJoinsEverythingBelowTheNode) {
    XmlDocument doc = Loaded("<a> x <b>y</b><![CDATA[<z> & ]]>\r\n<c/> </a>");
    // The pieces are " x ", "y", the CDATA content "<z> & " and the blanks around the empty
    // element. They are joined in order and trimmed only at the two ends, so the space before "y"
    // stays.
    EXPECT_EQ(doc.DocumentElement().Text(), "x y<z> &");
    // The entity is decoded and the blank before the end tag is dropped.
    EXPECT_EQ(Loaded(kOrders).DocumentElement().SelectSingleNode("Orders/Order/BuyerName").Text(), "Tom & Jerry");
    EXPECT_EQ(Loaded("<a><b/></a>").DocumentElement().Text(), "");
}

TEST(XmlDocument, FindsElementsInDocumentOrder) {
    XmlDocument doc = Loaded(kOrders);
    auto codes = [](const XmlNodeList& list) {
        std::string joined;
        // An item without the number would show as "?", so it could not go unnoticed in the joined
        // text.
        for (const XmlNode& node : list) joined += node.Attribute("SrNo").value_or("?") + ",";
        return joined;
    };
    // A parent comes before what it contains: 2, then the 2.1 nested in it.
    EXPECT_EQ(codes(doc.ElementsByTagName("Item")), "1,2,2.1,");
    XmlNode second = doc.ElementsByTagName("Item").Item(1);
    EXPECT_EQ(codes(second.ElementsByTagName("Item")), "2.1,");  // below the node, not the node itself
    EXPECT_EQ(doc.ElementsByTagName("Order").Item(1).ElementsByTagName("Item").Length(), 0u);
    // A search from the document includes the top element, while the same search from that element
    // looks only below it.
    EXPECT_EQ(doc.ElementsByTagName("root").Length(), 1u);
    EXPECT_EQ(doc.DocumentElement().ElementsByTagName("root").Length(), 0u);
    // The star matches any element name: File and RecordCount are found, and the text inside
    // RecordCount is not.
    EXPECT_EQ(doc.DocumentElement().SelectSingleNode("FileInfo").ElementsByTagName("*").Length(), 2u);

    XmlNode order = doc.DocumentElement().SelectSingleNode("Orders/Order");
    EXPECT_EQ(order.Attribute("OrderNo"), "SO/1");  // the first of two
    EXPECT_TRUE(order.SelectSingleNode("Item").IsNull());  // a grandchild is not a child
    EXPECT_TRUE(order.SelectSingleNode("").IsNull());
}

TEST(XmlDocument, NullNodesAnswerEmpty) {
    // The document here is a temporary that is gone after this statement.
    XmlNode none = Loaded(kOrders).DocumentElement().SelectSingleNode("Missing");
    EXPECT_TRUE(none.IsNull());
    EXPECT_EQ(none.Name(), "");
    EXPECT_EQ(none.Text(), "");
    EXPECT_EQ(none.Attribute("x"), std::nullopt);
    EXPECT_EQ(none.ChildNodes().Length(), 0u);
    EXPECT_TRUE(none.SelectSingleNode("a").IsNull());
    EXPECT_TRUE(XmlDocument().DocumentElement().IsNull());
}

TEST(XmlDocument, NodesOutliveTheDocumentObject) {
    XmlNode buyer;
    XmlNodeList items;
    {
        XmlDocument doc = Loaded(kOrders);
        buyer = doc.DocumentElement().SelectSingleNode("Orders/Order/BuyerName");
        items = doc.ElementsByTagName("Item");
        ASSERT_TRUE(doc.LoadXml("<other/>"));  // loading again does not pull the old tree away
    }
    // The nodes were taken before the second load and are read after the document is destroyed, so
    // they must keep the first tree alive themselves.
    EXPECT_EQ(buyer.Text(), "Tom & Jerry");
    EXPECT_EQ(items.Item(2).Attribute("SrNo"), "2.1");
}

TEST(XmlDocument, MalformedTextIsReportedNotFatal) {
    struct Case {
        const char* name;
        const char* text;
        long line;  // 0: any
    } cases[] = {
        {"unclosed element", "<root>\r\n<Order>\r\n</root>", 3},
        {"mismatched end tag", "<root>\n<Party></Parti>\n</root>", 2},
        {"apostrophe closing a value early", "<root><Party Name='Jerry's'/></root>", 1},
        {"two top-level elements", "<a/><b/>", 0},
        {"text after the element", "<a/>tail", 0},
        {"empty text", "", 0},
        {"only blanks", " \r\n ", 0},
        {"not XML at all", "\x01\x02\xff garbage", 0},
        {"a DOCTYPE with entities",
         "<!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>\n<r>&b;</r>", 0},
        {"a DOCTYPE inside the element", "<r><!DOCTYPE r></r>", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument doc;
        // Something is loaded first, so the null check at the end proves that a failed load drops
        // the earlier tree as well.
        ASSERT_TRUE(doc.LoadXml("<previous/>"));
        EXPECT_FALSE(doc.LoadXml(c.text));
        EXPECT_FALSE(doc.ParseError().reason.empty());
        if (c.line) {
            EXPECT_EQ(doc.ParseError().line, c.line) << doc.ParseError().reason;
        }
        EXPECT_TRUE(doc.DocumentElement().IsNull());  // the failed load leaves nothing half-read
    }
}

TEST(XmlDocument, LoadsFiles) {
    std::string dir = (std::filesystem::temp_directory_path() / "veltrano-xml-XXXXXX").string();
    // mkdtemp writes the name it chose over the X characters in dir, so dir is the real folder
    // from here on.
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    std::filesystem::path good = std::filesystem::path(dir) / "SO.xml";
    std::filesystem::path bad = std::filesystem::path(dir) / "broken.xml";
    // Binary mode keeps the CR LF pairs as written. The temporary stream closes at the end of the
    // statement, so the file is complete before it is loaded.
    std::ofstream(good, std::ios::binary) << kOrders;
    std::ofstream(bad, std::ios::binary) << "<root><Order></root>";

    XmlDocument doc;
    EXPECT_TRUE(doc.Load(good)) << doc.ParseError().reason;
    EXPECT_EQ(doc.ElementsByTagName("Order").Length(), 2u);
    EXPECT_FALSE(doc.Load(bad));
    // The reason names the file, both for broken content and for a file that is not there.
    EXPECT_NE(doc.ParseError().reason.find("broken.xml"), std::string::npos) << doc.ParseError().reason;
    EXPECT_FALSE(doc.Load(std::filesystem::path(dir) / "missing.xml"));
    EXPECT_NE(doc.ParseError().reason.find("missing.xml"), std::string::npos) << doc.ParseError().reason;
    std::filesystem::remove_all(dir);
}

// A file that declares Latin-1 is read as Latin-1; undeclared bytes that are
// not UTF-8 are refused with their line instead of passing on as broken text.
TEST(XmlDocument, TextIsUtf8OrInTheEncodingTheFileDeclares) {
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<?xml version='1.0' encoding='ISO-8859-1'?>\n<a v='Caf\xe9'/>"))
        << doc.ParseError().reason;
    // The single Latin-1 byte e9 comes out as the two UTF-8 bytes c3 a9, so callers get UTF-8
    // whatever the file declared.
    EXPECT_EQ(doc.DocumentElement().Attribute("v"), "Caf\xc3\xa9");
    EXPECT_FALSE(doc.LoadXml("<?xml version='1.0' encoding='UTF-8'?>\n<a>\n<b v='Caf\xe9'/></a>"));
    EXPECT_EQ(doc.ParseError().Text(),
              "Line 3 of the text holds characters that are not UTF-8 text: nothing was imported.");
    EXPECT_FALSE(doc.DocumentElement());
}

}  // namespace
}  // namespace veltrano
