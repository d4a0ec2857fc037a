// SPDX-License-Identifier: GPL-3.0-or-later
// What the terminal type's record turns into: the start, the restore and the writer's codes,
// from records built here, with no terminal and no terminfo database.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "terminal/terminal_codes.h"

namespace {

using Texts = std::vector<std::pair<Cap, std::string>>;

TerminfoRecord recordOf(const Texts& texts) {
    TerminfoRecord record;
    for (const auto& [cap, text] : texts) {
        setCap(record, cap, text);
    }
    return record;
}

// An xterm in the parts that matter here, a delay left in to show it is dropped.
const Texts xtermTexts{
    {Cap::enterCaMode, "\x1b[?1049h$<5>"},   {Cap::exitCaMode, "\x1b[?1049l"},
    {Cap::enableAltCharset, "\x1b(B\x1b)0"}, {Cap::metaOn, "\x1b[?1034h"},
    {Cap::metaOff, "\x1b[?1034l"},           {Cap::exitAttributeMode, "\x1b(B\x1b[m"},
    {Cap::originalPair, "\x1b[39;49m"},      {Cap::cursorNormal, "\x1b[?25h"},
    {Cap::resetCursorStyle, "\x1b[2 q"},     {Cap::cursorAddress, "\x1b[%i%p1%d;%p2%dH"},
};

Texts without(Texts texts, Cap cap) {
    std::erase_if(texts, [cap](const auto& entry) { return entry.first == cap; });
    return texts;
}

TEST(TerminalCodes, StartAndRestoreBytes) {
    struct Case {
        const char* name;
        Texts texts;
        HighBytes high;
        std::string start;
        std::string restore;
    };
    const std::string commonRestore = "\x18\x1b(B\x1b[m\x1b[39;49m\x1b[?25h\x1b[2 q";
    const Case cases[] = {
        {"UTF-8: no meta mode", xtermTexts, HighBytes::Utf8, "\x1b[?1049h\x1b(B\x1b)0",
         commonRestore + "\x1b[?1049l"},
        {"8-bit locale: meta mode on, and off again", xtermTexts, HighBytes::MetaBit,
         "\x1b[?1049h\x1b(B\x1b)0\x1b[?1034h", commonRestore + "\x1b[?1034l\x1b[?1049l"},
        {"no alternate screen: the prompt comes below", without(xtermTexts, Cap::exitCaMode),
         HighBytes::Utf8, "\x1b[?1049h\x1b(B\x1b)0", commonRestore + "\x1b[24;1H"},
        {"a type with none of them", {}, HighBytes::MetaBit, "", "\x18"},
    };
    for (const Case& c : cases) {
        TerminfoRecord record = recordOf(c.texts);
        EXPECT_EQ(startBytes(record, c.high), c.start) << "case: " << c.name;
        EXPECT_EQ(restoreBytes(record, c.high, 24), c.restore) << "case: " << c.name;
    }
}

TEST(TerminalCodes, MovesAndErases) {
    TerminfoRecord record = recordOf({
        {Cap::cursorAddress, "\x1b[%i%p1%d;%p2%dH"},
        {Cap::columnAddress, "\x1b[%i%p1%dG"},
        {Cap::parmRightCursor, "\x1b[%p1%dC"},
        {Cap::parmLeftCursor, "\x1b[%p1%dD"},
        {Cap::cursorLeft, "\b"},
        {Cap::cursorDown, "\n"},
        {Cap::carriageReturn, "\r"},
        {Cap::eraseChars, "\x1b[%p1%dX"},
        {Cap::clearToLineEnd, "\x1b[K$<3>"},
    });
    TerminalCodes codes = terminalCodes(record, TerminalAbilities{});
    EXPECT_EQ(codes.moveTo(3, 5), "\x1b[3;5H");
    EXPECT_EQ(codes.columnTo(7), "\x1b[7G");
    EXPECT_EQ(codes.forward(4), "\x1b[4C");
    EXPECT_EQ(codes.backward(1), "\b") << "one column back is the shorter cub1";
    EXPECT_EQ(codes.backward(6), "\x1b[6D");
    EXPECT_FALSE(codes.down) << "no cud in the record";
    EXPECT_EQ(codes.lineDown, "\n");
    EXPECT_EQ(codes.nextLine, "\r\n");
    EXPECT_EQ(codes.eraseCharacters(9), "\x1b[9X");
    EXPECT_EQ(codes.eraseToLineEnd, "\x1b[K");

    TerminalCodes bare =
        terminalCodes(recordOf({{Cap::cursorAddress, "\x1b[%i%p1%d;%p2%dH"}}), TerminalAbilities{});
    EXPECT_FALSE(bare.columnTo || bare.forward || bare.eraseCharacters);
    EXPECT_EQ(bare.backward(1), "") << "no way back at all";
    EXPECT_EQ(bare.nextLine, "") << "without cud1 no next line";
}

TEST(TerminalCodes, ColoursAndAttributes) {
    struct Case {
        const char* name;
        Texts texts;
        std::string blueForeground;   // terminal colour 4
        std::string brownBackground;  // terminal colour 3
        bool resetEndsLineDrawing;
    };
    const Case cases[] = {
        {"ANSI colours",
         {{Cap::setAnsiForeground, "\x1b[3%p1%dm"},
          {Cap::setAnsiBackground, "\x1b[4%p1%dm"},
          {Cap::exitAttributeMode, "\x1b(B\x1b[m"},
          {Cap::exitAltCharset, "\x1b(B"}},
         "\x1b[34m",
         "\x1b[43m",
         true},
        {"CGA colours count in CGA order",
         {{Cap::setCgaForeground, "\x1b[3%p1%dm"},
          {Cap::setCgaBackground, "\x1b[4%p1%dm"},
          {Cap::exitAttributeMode, "\x1b[m"},
          {Cap::exitAltCharset, "\x0f"}},
         "\x1b[31m",
         "\x1b[46m",
         false},
        {"ANSI wins over CGA",
         {{Cap::setAnsiForeground, "\x1b[3%p1%dm"},
          {Cap::setCgaForeground, "\x1b[9%p1%dm"},
          {Cap::setAnsiBackground, "\x1b[4%p1%dm"}},
         "\x1b[34m",
         "\x1b[43m",
         true},
    };
    for (const Case& c : cases) {
        TerminalCodes codes = terminalCodes(recordOf(c.texts), TerminalAbilities{});
        EXPECT_EQ(codes.foreground[4], c.blueForeground) << "case: " << c.name;
        EXPECT_EQ(codes.background[3], c.brownBackground) << "case: " << c.name;
        EXPECT_EQ(codes.resetEndsLineDrawing, c.resetEndsLineDrawing) << "case: " << c.name;
    }
}

TEST(TerminalCodes, ScreenControls) {
    Texts texts{{Cap::clearScreen, "\x1b[H\x1b[2J$<50>"},
                {Cap::cursorInvisible, "\x1b[?25l"},
                {Cap::flashScreen, "\x1b[?5h$<100/>\x1b[?5l"},
                {Cap::setCursorStyle, "\x1b[%p1%d q"}};
    TerminalAbilities shapes;
    shapes.cursorShapes = true;
    ScreenControls controls = screenControls(recordOf(texts), shapes);
    EXPECT_EQ(controls.clear, "\x1b[H\x1b[2J");
    EXPECT_EQ(controls.hideCursor, "\x1b[?25l");
    EXPECT_EQ(controls.bell, "\x1b[?5h\x1b[?5l") << "a flash where there is no bell";
    ASSERT_TRUE(controls.cursorShape);
    EXPECT_EQ(controls.cursorShape(3), "\x1b[3 q");

    texts.emplace_back(Cap::ringBell, "\a");
    TerminalAbilities noShapes;
    controls = screenControls(recordOf(texts), noShapes);
    EXPECT_EQ(controls.bell, "\a");
    EXPECT_FALSE(controls.cursorShape) << "shapes only where the terminal shows them";
}

TEST(TerminalCodes, FactsFromTheRecordAndTheEnvironment) {
    TerminfoRecord record = recordOf({{Cap::setAnsiForeground, "\x1b[3%p1%dm"},
                                      {Cap::setAnsiBackground, "\x1b[4%p1%dm"},
                                      {Cap::enterAltCharset, "\x0e"},
                                      {Cap::altCharsetMap, "qqxx"},
                                      {Cap::setCursorStyle, "\x1b[%p1%d q"}});
    setCap(record, Cap::maxColours, 256);
    setCap(record, Cap::backColourErase, 1);
    setCap(record, Cap::autoMargins, 1);
    TerminalFacts facts = terminalFacts(record, {.insideTmux = true, .utf8 = true});
    TerminalFacts expected{.colours = 256,
                           .ansiColours = true,
                           .backColourErase = true,
                           .autoMargins = true,
                           .lineDrawingSet = true,
                           .lineDrawingMap = "qqxx",
                           .cursorShapes = true,
                           .insideTmux = true,
                           .utf8 = true};
    EXPECT_TRUE(facts == expected);
    EXPECT_EQ(facts.noColourVideo, -1) << "a number the type does not give";
}

// Each capability is named once; the table's order is held at compile time.
TEST(TerminalCodes, EveryCapabilityNamedOnce) {
    std::set<std::string> names;
    for (const CapName& entry : capNames) {
        EXPECT_TRUE(names.insert(entry.name).second) << "case: " << entry.name;
    }
}

}  // namespace
