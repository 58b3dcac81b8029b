/*
 * Checks that DDE command text is parsed strictly and that ToString() writes text which Parse()
 * reads back. Tables of good and bad texts fix the grammar, a pair of lengths fixes the limit, and
 * a round trip ties the two methods together. A text that breaks a rule is refused as a whole and
 * gives an empty optional; it is not repaired or cut.
 */
#include "app/KZDDECommand.h"

#include <gtest/gtest.h>

namespace {

TEST(KZDDECommandTest, ParsesTheShellsCommands)
{
    struct Case
    {
        const char *text;
        KZDDECommand expected;
    };
    // The verb may be in capitals and blanks may stand between the parts. Inside quotes a doubled
    // quote stands for one, and commas and brackets are plain characters.
    const Case cases[] = {
        {R"([open("/home/u/a b.kzp")])", {KZDDECommand::Open, "/home/u/a b.kzp"}},
        {R"([OPEN("a.kzp")])", {KZDDECommand::Open, "a.kzp"}},
        {R"( [ open ( "a.kzp" ) ] )", {KZDDECommand::Open, "a.kzp"}},
        {R"([print("a.kzp")])", {KZDDECommand::Print, "a.kzp"}},
        {R"([printto("a.kzp","Office","drv","lpt1")])",
         {KZDDECommand::PrintTo, "a.kzp", {"Office", "drv", "lpt1"}}},
        {R"([printto("a.kzp","")])", {KZDDECommand::PrintTo, "a.kzp", {""}}},
        {R"([open("say ""hi"", [ok].kzp")])", {KZDDECommand::Open, R"(say "hi", [ok].kzp)"}},
    };
    for (const Case &c : cases) {
        const std::optional<KZDDECommand> command = KZDDECommand::Parse(QString(c.text));
        ASSERT_TRUE(command) << c.text;
        EXPECT_EQ(*command, c.expected) << c.text;
    }
}

TEST(KZDDECommandTest, RefusesMalformedCommands)
{
    // Argument counts are strict: one for open, two to four for printto. The file name may not be
    // empty, though the printer may. One text holds one command, with nothing after it.
    for (const char *text : {
             "",
             R"(open("a"))",
             R"([open("a"))",
             R"([open("a")]x)",
             R"([open("a")][open("b")])",
             R"([open(a)])",
             R"([open("a)])",
             R"([open("a""])",
             R"([open("a",)])",
             R"x([open("a")"b"])x",
             R"([delete("a")])",
             R"([open("a","b")])",
             R"([print()])",
             R"([printto("a")])",
             R"([printto("a","p","d","o","x")])",
             R"([open("")])",
         })
        EXPECT_FALSE(KZDDECommand::Parse(QString(text))) << text;
}

TEST(KZDDECommandTest, RefusesRatherThanCutsCommandsOf520CharactersOrMore)
{
    const QString frame = QStringLiteral("[open(\"\")]");
    // The empty frame is 10 characters, so 509 fillers give 519, the longest text taken; one more
    // is refused.
    const QString longest = QStringLiteral("[open(\"%1\")]")
                                .arg(QString(KZDDECommand::kMaxLength - frame.size(), u'x'));
    ASSERT_EQ(longest.size(), 519);
    EXPECT_TRUE(KZDDECommand::Parse(longest));
    const QString tooLong = QStringLiteral("[open(\"%1\")]").arg(QString(520 - frame.size(), u'x'));
    EXPECT_FALSE(KZDDECommand::Parse(tooLong));
}

TEST(KZDDECommandTest, TextRoundTripsEveryFileName)
{
    const KZDDECommand commands[] = {
        {KZDDECommand::Open, R"(/tmp/a "quoted", (odd) [name].kzp)"},
        {KZDDECommand::Print, QStringLiteral("/tmp/\u00e9l\u00e8ve.kzp")},
        {KZDDECommand::PrintTo, "/tmp/a.kzp", {"Office \"2\"", "", "port"}},
    };
    for (const KZDDECommand &command : commands) {
        const std::optional<KZDDECommand> parsed = KZDDECommand::Parse(command.ToString());
        ASSERT_TRUE(parsed) << command.ToString().toStdString();
        EXPECT_EQ(*parsed, command);
    }
    EXPECT_EQ(KZDDECommand(KZDDECommand::Open, "/a.kzp").ToString(), R"([open("/a.kzp")])");
    // A printer is written even when none was set, because Parse() refuses printto with a file
    // name alone.
    EXPECT_EQ(KZDDECommand(KZDDECommand::PrintTo, "/a.kzp").ToString(),
              R"([printto("/a.kzp","")])");
}

} // namespace
