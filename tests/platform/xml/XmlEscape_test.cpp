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

}  // namespace
}  // namespace veltrano
