#include "platform/xml/XmlEscape.h"

#include <gtest/gtest.h>

#include "platform/xml/XmlDocument.h"

namespace veltrano {
namespace {

TEST(XmlEscape, EscapesEveryMarkupCharacter) {
    EXPECT_EQ(XmlEscape("Tom & Jerry's <\"best\">"), "Tom &amp; Jerry&apos;s &lt;&quot;best&quot;&gt;");
    EXPECT_EQ(XmlEscape("&amp;"), "&amp;amp;");  // already-escaped text is text too
    EXPECT_EQ(XmlEscape("plain `text` \xE2\x82\xB9"), "plain `text` \xE2\x82\xB9");
}

// What a writer puts in a file comes back unchanged from the reader, in element
// text and in attribute values of either quote style.
TEST(XmlEscape, ValuesComeBackAsWritten) {
    const std::string values[] = {
        "Tom & Jerry's <\"best\">", "it's", "a\tb", "two\r\nlines", "]]>", "&#65;", "`backquote`",
        // escaped white space at the ends is content: the reader trims only the layout around it
        "trailing tab\t", "\tleading tab", "\r\n", "a \t", "\t&#9;",
    };
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        std::string escaped = XmlEscape(value);
        XmlDocument doc;
        ASSERT_TRUE(doc.LoadXml("<root>\r\n<Party Name='" + escaped + "' Code=\"" + escaped + "\">" + escaped +
                                "</Party>\r\n</root>\r\n"))
            << doc.ParseError().reason;
        XmlNode party = doc.DocumentElement().SelectSingleNode("Party");
        EXPECT_EQ(party.Attribute("Name"), value);
        EXPECT_EQ(party.Attribute("Code"), value);
        EXPECT_EQ(party.Text(), value);
    }
}

// Layout around escaped text is still trimmed, and a reference in CDATA or an
// unknown one stays as written.
TEST(XmlEscape, OnlyLiteralWhiteSpaceIsTrimmed) {
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<root>\r\n  <a>\r\n  " + XmlEscape("\tx\t") + "\r\n  </a>\r\n"
                            "  <b> <![CDATA[&#9;]]>&#9;&nbsp;&#0;&#x41;&#X41;&#65 </b></root>"))
        << doc.ParseError().reason;
    EXPECT_EQ(doc.DocumentElement().SelectSingleNode("a").Text(), "\tx\t");
    EXPECT_EQ(doc.DocumentElement().SelectSingleNode("b").Text(), "&#9;\t&nbsp;&#0;A&#X41;&#65");
}

}  // namespace
}  // namespace veltrano
