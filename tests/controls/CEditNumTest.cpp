// The numeric entry field, driven with keys: its typing grammar, its limits and its steps.

#include <gtest/gtest.h>

#include <QTest>

#include "CEditNum.h"
#include "ControlsFixture.h"
#include "ZizurBasic.h"

namespace {
// Sends keys to one numeric field and checks what it shows, what it holds and what it reports,
// which can all differ. A character outside the grammar is cut out at once. A text that is no
// number yet, or is outside the limits, stays visible in red while the last accepted value is
// kept. The warning waits until the focus leaves or the owner calls CheckRange.
const Color kBlack = Color::FromHex(0x000000);
const Color kRed = Color::FromHex(0xFF0000);

class NumericField : public ::testing::Test, public ControlOnWindow<CEditNum> {
protected:
  NumericField() : ControlOnWindow<CEditNum>("EditNum") {
    ZizurBasic::Langage = 0;
    control.SetLangage();
    // Keeps every reported value in order, so a test can check how often the field reported as
    // well as what.
    control.ValueChanged = [this](double value) { reported.push_back(value); };
  }

  // Empties the field silently in the mode of the value, then types.
  void TypeInto(bool decimal, const std::string& keys) {
    // The argument's type, not its value, selects the mode: a double allows decimals, an int32_t
    // only whole numbers.
    if (decimal) control.SetValue(0.0);
    else control.SetValue(int32_t{0});
    control.EF().SelectAll();
    // Deletes the 0 that SetValue has just shown, so the keys go into an empty field.
    QTest::keyClick(control.EF().Widget(), Qt::Key_Backspace);
    QTest::keyClicks(control.EF().Widget(), QString::fromStdString(keys));
  }

  // Moves the keyboard focus out of the field, as the user does by clicking elsewhere.
  void LeaveField() {
    // The field must really have the focus before it can lose it, and the events are processed
    // after each move so that the change is delivered.
    control.EF().SetFocus();
    QApplication::processEvents();
    other.SetFocus();
    QApplication::processEvents();
  }

  TextField& other = window.AddControl<TextField>("Other");
};

// One row of typing: the mode, the keys sent, the text left in the field and the value taken from
// it. A comma stays a comma in the text but counts as the decimal point, so 1,25 gives 1.25.
struct Typed {
  bool Decimal;
  const char* Keys;
  const char* KeptText;
  double Value;
};

// The first character that breaks the grammar is cut out where it was typed; the rest stays.
const Typed kTyped[] = {
    {false, "123", "123", 123},
    {false, "-42", "-42", -42},
    {false, "+7", "+7", 7},
    {false, "12a", "12", 12},
    {false, "1.5", "15", 15},
    {false, "5-3", "53", 53},
    {false, " 9", "9", 9},
    {true, "1.2.3", "1.23", 1.23},
    {true, "1,25", "1,25", 1.25},
    {true, "-.5", "-.5", -0.5},
    {true, "5.", "5.", 5},
    {true, ".5e3", ".5e3", 500},
    {true, "2E-7", "2E-7", 2e-7},
    {true, "1e.5", "1e5", 1e5},
    {true, "1e5e", "1e5", 1e5},
    {true, "e5", "5", 5},
    {true, "--1", "-1", -1},
    {true, "3x", "3", 3},
};
}  // namespace

TEST_F(NumericField, TypedTextsKeepWhatTheGrammarAllowsAndTakeTheirValue) {
  for (const Typed& t : kTyped) {
    // One field goes through all the rows, so each starts by emptying it. In whole-number mode 1.5
    // loses its point and becomes 15; in decimal mode 1.2.3 loses only the second and becomes
    // 1.23.
    TypeInto(t.Decimal, t.Keys);
    EXPECT_EQ(control.EF().Text(), t.KeptText) << t.Keys;
    EXPECT_DOUBLE_EQ(control.GetValue(), t.Value) << t.Keys;
  }
}

TEST_F(NumericField, ABadCharacterIsCutOutWithABeepAndTheCaretWhereItStood) {
  TypeInto(false, "12");
  // Beeps are compared with this count, so those from the setting up do not matter.
  const int beepsBefore = Beeps();
  // Puts the caret between the 1 and the 2: the letter would make 1a2, and cutting it out must not
  // move the caret to the end.
  control.EF().SetSelStart(1);
  QTest::keyClicks(control.EF().Widget(), "a");
  EXPECT_EQ(control.EF().Text(), "12");
  EXPECT_EQ(control.EF().SelStart(), 1);
  EXPECT_EQ(Beeps(), beepsBefore + 1);
}

TEST_F(NumericField, APastedTextLosesEveryBadCharacterAtOnceAndIsTakenAsShown) {
  control.SetValue(int32_t{0});
  // Setting the whole text stands for a paste. Both letters go in one pass, with one beep and one
  // report of 12, never of a partial text.
  control.EF().SetText("1x2y");
  EXPECT_EQ(control.EF().Text(), "12");
  EXPECT_DOUBLE_EQ(control.GetValue(), 12);
  EXPECT_EQ(reported, std::vector<double>{12});
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(NumericField, ATextThatIsNoNumberYetIsRedNotTakenAndWarnedAboutWhenLeft) {
  // The value kept is the last one the typing made.
  const struct {
    bool decimal;
    const char* keys;
    double kept;
  } cases[] = {{false, "-", 0}, {false, "+", 0}, {true, ".", 0}, {true, "-.", 0}, {true, "1e", 1}, {true, "2E-", 2}};
  // For 1e the 1 had been accepted before the e arrived, so 1 is kept. A lone sign or point has no
  // earlier number and keeps the 0 from the emptying.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    TypeInto(c.decimal, c.keys);
    // Forgets what the typing reported, so that after the last row the list can hold only the 2e-5
    // made below.
    reported.clear();
    EXPECT_EQ(control.EF().Text(), c.keys);
    EXPECT_EQ(control.EF().TextColor(), kRed);
    EXPECT_DOUBLE_EQ(control.GetValue(), c.kept);
    Script().ExpectMsgBox(1);
    LeaveField();
    const auto boxes = Script().CallsOf("MsgBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, std::string("The text (") + c.keys + ") is not a number.");
    Script().Reset();
  }
  // Typing on makes it a number, taken at once.
  QTest::keyClicks(control.EF().Widget(), "5");
  // The last row left 2E- in the field, and the 5 completes it.
  EXPECT_EQ(control.EF().Text(), "2E-5");
  EXPECT_EQ(control.EF().TextColor(), kBlack);
  EXPECT_DOUBLE_EQ(control.GetValue(), 2e-5);
  EXPECT_EQ(reported, std::vector<double>{2e-5});
}

TEST_F(NumericField, SetValueShowsTheValueWithoutReportingIt) {
  control.SetValue(3.5);
  // Going from a decimal to a whole number also changes the mode, and the field shows 250 without
  // a decimal part.
  control.SetValue(int32_t{250});
  EXPECT_EQ(control.EF().Text(), "250");
  EXPECT_DOUBLE_EQ(control.GetValue(), 250);
  EXPECT_TRUE(reported.empty());
}

TEST_F(NumericField, TypingIntoALimitedFieldIsNotInterruptedAndReportsEachAcceptedValue) {
  control.SetValue(int32_t{50});
  control.SetMinValue(int32_t{5});
  control.SetMaxValue(int32_t{200});
  // With the text selected, the first key replaces 50 instead of adding to it.
  control.EF().SelectAll();
  QTest::keyClicks(control.EF().Widget(), "1");  // below 5 while the user goes on typing
  EXPECT_EQ(control.EF().TextColor(), kRed);
  EXPECT_DOUBLE_EQ(control.GetValue(), 50);
  QTest::keyClicks(control.EF().Widget(), "2");
  EXPECT_EQ(control.EF().TextColor(), kBlack);
  QTest::keyClicks(control.EF().Widget(), "00");  // 1200: refused, 120 stays
  EXPECT_EQ(control.EF().Text(), "1200");
  EXPECT_EQ(control.EF().TextColor(), kRed);
  EXPECT_DOUBLE_EQ(control.GetValue(), 120);
  // Of the four texts 1, 12, 120 and 1200, only the middle two lie between 5 and 200. The other
  // two give the two beeps counted below.
  EXPECT_EQ(reported, (std::vector<double>{12, 120}));
  EXPECT_EQ(Beeps(), 2);
  EXPECT_TRUE(Script().CallsOf("MsgBox").empty());
}

TEST_F(NumericField, LeavingAnOutOfRangeTextWarnsOnceInTheLanguageSet) {
  control.SetValue(int32_t{50});
  control.SetMaxValue(int32_t{100});
  control.EF().SelectAll();
  QTest::keyClicks(control.EF().Widget(), "150");
  Script().ExpectMsgBox(1);
  LeaveField();
  // Leaving a second time with the same text must not warn again, so only one answer was scripted.
  LeaveField();
  const auto boxes = Script().CallsOf("MsgBox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "The value (150) is greater than the maximum allowed (100)");
  // The owner's check before confirming warns every time it is asked.
  for (int confirmations = 0; confirmations < 2; ++confirmations) {
    Script().ExpectMsgBox(1);
    EXPECT_FALSE(control.CheckRange());
  }
  // One warning from leaving and one from each of the two checks.
  EXPECT_EQ(Script().CallsOf("MsgBox").size(), 3u);

  control.SetValue(int32_t{100});  // a value set by the owner is never refused
  // 100 equals the maximum, so the limit itself is allowed.
  EXPECT_TRUE(control.CheckRange());
}

TEST_F(NumericField, DecimalWarningsWriteBothNumbersInScientificForm) {
  ZizurBasic::Langage = 1;
  control.SetLangage();
  control.SetValue(1.0);
  control.SetMinValue(0.5);
  control.EF().SelectAll();
  // Each step of this typing, 0, 0.2 and 0.25, is below 0.5, so the value stays 1 and the text
  // stays refused.
  QTest::keyClicks(control.EF().Widget(), "0.25");
  Script().ExpectMsgBox(1);
  EXPECT_FALSE(control.CheckRange());
  // Scientific form has one digit before the point and six after it, so 0.25 is written
  // 2.500000e-1.
  EXPECT_EQ(Script().CallsOf("MsgBox").at(0).Text,
            "La valeur (2.500000e-1) est inférieure au minimum permis (5.000000e-1)");
}

TEST_F(NumericField, AnEmptiedFieldIsNotTakenAsAZeroTheLimitsRefuse) {
  control.SetValue(int32_t{12});
  control.SetMinValue(int32_t{5});
  control.EF().SelectAll();
  QTest::keyClick(control.EF().Widget(), Qt::Key_Backspace);
  // Taken as 0, the empty field would be below the minimum of 5, so 12 is kept without a beep or a
  // report and the warning comes on leaving.
  EXPECT_DOUBLE_EQ(control.GetValue(), 12);
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(Beeps(), 0);
  Script().ExpectMsgBox(1);
  LeaveField();
  EXPECT_EQ(Script().CallsOf("MsgBox").size(), 1u);

  control.SetMinValue(int32_t{-5});  // where 0 is allowed, an empty field is 0
  QTest::keyClicks(control.EF().Widget(), "3");
  QTest::keyClick(control.EF().Widget(), Qt::Key_Backspace);
  // The 3 is reported, then deleting it reports 0, which now lies within the limits.
  EXPECT_EQ(reported, (std::vector<double>{3, 0}));
}

TEST_F(NumericField, StepsAreHeldWithinTheLimitsAndReportedLikeTyping) {
  control.SetValue(int32_t{198});
  control.SetMaxValue(int32_t{200});
  control.SetMinValue(int32_t{5});
  // The sign of the step is ignored: Increase still goes up by 2 and Decrease down by 2.
  control.SetStep(int32_t{-2});
  control.Increase();
  // 202 is held at 200, which the field already has, so nothing more is reported. Further down, 6
  // - 2 = 4 is held at 5.
  control.Increase();
  EXPECT_EQ(control.EF().Text(), "200");
  control.SetValue(int32_t{6});
  control.Decrease();
  EXPECT_EQ(control.EF().Text(), "5");
  EXPECT_EQ(reported, (std::vector<double>{200, 5}));
}

TEST_F(NumericField, ADecimalStepKeepsTheExactValueAndReportsTheTextShown) {
  // One decimal is shown, so 1.25 appears as 1.3. The field holds 1.25 while the owner is told
  // 1.3, the number the user sees.
  control.AFormat = "#.0";
  control.SetValue(1.0);
  control.SetStep(0.25);
  control.Increase();
  EXPECT_EQ(control.EF().Text(), "1.3");
  EXPECT_DOUBLE_EQ(control.GetValue(), 1.25);
  EXPECT_EQ(reported, (std::vector<double>{1.3}));
}

TEST_F(NumericField, ResizeKeepsAMarginOfAtLeastFive) {
  for (int32_t margin : {0, 4, 7}) {
    control.Resize(margin, 50);
    // Margins of 0 and 4 become 5, and 7 stays. The 50 is the width of the entry field, so the
    // whole control is 60 wide with a margin of 5 and 64 with 7.
    const int32_t expected = std::max(margin, 5);
    EXPECT_EQ(control.EF().Left(), expected);
    EXPECT_EQ(control.EF().Top(), expected);
    EXPECT_EQ(control.EF().Width(), 50);
    EXPECT_EQ(control.Width(), 50 + 2 * expected);
    EXPECT_EQ(control.Height(), control.EF().Height() + 2 * expected);
  }
}
