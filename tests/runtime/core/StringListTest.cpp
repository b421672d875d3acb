// StringList: comma text quoting and "name=value" lines.
#include "core/StringList.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

// Each case is written out and then read back, so commaText and setCommaText must undo each other
// for every list shown.
TEST(StringListTest, CommaTextQuoting)
{
    // An item is quoted when it holds a comma or a blank, or when it is empty, and any quote
    // inside it is doubled: f"g becomes "f""g".
    const std::vector<std::pair<QStringList, QString>> cases = {
        {{"a", "b"}, "a,b"},
        {{"a", "b c"}, "a,\"b c\""}, // an item with a blank is quoted as a whole
        {{"d,e"}, "\"d,e\""},
        {{"f\"g"}, "\"f\"\"g\""},
        {{"a", ""}, "a,\"\""},
        {{}, ""},
    };
    for (const auto &[items, text] : cases) {
        StringList l(items);
        EXPECT_EQ(l.commaText(), text);
        StringList back;
        back.setCommaText(text);
        EXPECT_EQ(back.lines(), items) << text.toStdString();
    }
    StringList spaced;
    spaced.setCommaText("a b,c");
    EXPECT_EQ(spaced.lines(), QStringList({"a", "b", "c"})); // an unquoted blank separates too
}

TEST(StringListTest, ValuesAndSorted)
{
    StringList params;
    // Names before the '=' may contain blanks, and both value() and indexOfName match names
    // ignoring case.
    params.setText("SERVER NAME=base\nUSER NAME=morvo\n");
    EXPECT_EQ(params.value("server name"), "base");
    EXPECT_EQ(params.value("missing"), "");
    params.setValue("PASSWORD", "x");
    EXPECT_EQ(params.indexOfName("password"), 2);
    // Setting an empty value removes that name's line, so the count drops from three to two.
    params.setValue("USER NAME", "");
    EXPECT_EQ(params.count(), 2);
    StringList sorted;
    sorted.setSorted(true);
    for (const char *s : {"c", "a", "B"}) sorted.add(s);
    // The sorted list compares without case, so "B" lands between "a" and "c", and indexOf("b")
    // finds it at index 1.
    EXPECT_EQ(sorted.lines(), QStringList({"a", "B", "c"}));
    EXPECT_EQ(sorted.indexOf("b"), 1);
}

} // namespace
