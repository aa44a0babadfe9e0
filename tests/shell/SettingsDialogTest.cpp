// SPDX-License-Identifier: MIT
#include "ModalScript.h"
#include "QtPrinters.h"
#include "ViewFixture.h"
#include "model/Clock.h"
#include "model/SettingTable.h"
#include "shell/CSettingsDlg.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <iterator>
#include <string>
#include <vector>

namespace pelloria::test {
namespace {

// Tests the settings dialog by itself and then as the view opens it. Texts are typed into the line
// edits, OK is pressed through a ModalScript that answers the message box, and the outcome is read
// back from the dialog's members, its focus and its visibility. The Fields table links each edit's
// object name to the dialog member and the world setting behind it, so the tests can loop over the
// settings. The dialog must be shown before OK is pressed, because closing is judged by
// visibility. The later tests go through OnSettings and check what reaches the world and whether
// the run is reset.
const QString IntegerMessage = QStringLiteral("整数を入力してください。");

// The bounds are in the dialog's units, not the world's. The lower bound must be given first,
// since each arg call fills the lowest numbered place still open.
QString RangeMessage(int lowest, int highest)
{
    return QStringLiteral("%1 から %2 までの整数を入力してください。").arg(lowest).arg(highest);
}

// One row per setting. The member pointers let a single loop read and write the same setting in
// whichever dialog or world it has at hand.
struct FieldRange {
    const char* Name;
    // In dialog units: a step interval of 190 in the world is 19 here.
    std::int32_t CSettingsDlg::*Value;
    std::int32_t CBowlWorld::*Setting;
};

// In the order the dialog checks them.
const FieldRange Fields[] = {
    {"IDC_C_COUNT", &CSettingsDlg::CCount, &CBowlWorld::CBowlInitialCount},
    {"IDC_P_COUNT", &CSettingsDlg::PCount, &CBowlWorld::PBowlInitialCount},
    {"IDC_C_LIFE", &CSettingsDlg::CLife, &CBowlWorld::CBowlInitialLife},
    {"IDC_C_GAIN", &CSettingsDlg::CGain, &CBowlWorld::CBowlGain},
    {"IDC_C_BREED", &CSettingsDlg::CBreed, &CBowlWorld::CBowlBreedLife},
    {"IDC_P_BREED", &CSettingsDlg::PBreed, &CBowlWorld::PBowlBreedSpeed},
    {"IDC_C_SPEED", &CSettingsDlg::CSpeed, &CBowlWorld::CBowlSpeed},
    {"IDC_P_SPEED", &CSettingsDlg::PSpeed, &CBowlWorld::PBowlSpeed},
    {"IDC_P_LIMIT", &CSettingsDlg::PLimit, &CBowlWorld::PBowlLimit},
    {"IDC_INTERVAL", &CSettingsDlg::Interval, &CBowlWorld::StepInterval},
};

// Searches the whole child tree by object name. A name without a line edit gives null, and the
// callers use the result unchecked, so the name must exist.
QLineEdit* FieldOf(const QDialog& dialog, const char* name)
{
    return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
}

QPushButton* ButtonOf(const QDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

// What pressing OK on a shown dialog led to.
struct OkOutcome {
    bool Closed = false;
    // Stays empty when no message box came up, which the tests read as an accepted OK.
    QString Message;
    QString Caption;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QString FocusName;
    // Also true for an empty field, where the selection and the text are both empty.
    bool WholeTextSelected = false;
};

// The script is set up before the click, because a message box opened by the click blocks inside
// it until the box is answered. When OK succeeds no box appears and the step goes unused, so the
// check is for a timeout and not for a finished script.
OkOutcome PressOk(QDialog& dialog)
{
    OkOutcome outcome;
    ModalScript script;
    script.Then<QMessageBox>([&outcome](QMessageBox* box) {
        outcome.Message = box->text();
        outcome.Caption = box->windowTitle();
        outcome.Icon = box->icon();
        // Ends the box's own event loop so that the blocked click can return; otherwise the box
        // would stay until the watchdog closed it.
        box->button(QMessageBox::Ok)->click();
    });
    script.Run([&dialog] { QTest::mouseClick(ButtonOf(dialog, "IDOK"), Qt::LeftButton); });
    EXPECT_FALSE(script.TimedOut());
    outcome.Closed = !dialog.isVisible();
    // The dialog's own focusWidget names the child that has the focus or would get it on
    // activation, so the result does not depend on the window being active.
    if (QWidget* focus = dialog.focusWidget()) {
        outcome.FocusName = focus->objectName();
        if (auto* edit = qobject_cast<QLineEdit*>(focus)) {
            outcome.WholeTextSelected = edit->selectedText() == edit->text();
        }
    }
    return outcome;
}

// A shown dialog holding the default settings.
class DialogFixture : public ::testing::Test {
protected:
    // The world is local and ends with this method; afterwards the dialog works on its own
    // members. Load comes before UpdateFields so that the edits show the loaded values.
    void SetUp() override
    {
        CBowlWorld world(Clock);
        world.InitDefaults();
        Dialog.Load(world);
        Dialog.UpdateFields();
        Dialog.show();
    }

    void Set(const char* name, const QString& text) { FieldOf(Dialog, name)->setText(text); }

    const ManualClock Clock;
    CSettingsDlg Dialog;
};

// The count is made up of 10 labels, 2 group boxes, 10 line edits and 2 buttons.
TEST_F(DialogFixture, ShowsTheTwentyFourControlsOfTheSettingsDialog)
{
    EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("設定"));
    EXPECT_EQ(ButtonOf(Dialog, "IDOK")->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ButtonOf(Dialog, "IDOK")->isDefault());
    EXPECT_EQ(ButtonOf(Dialog, "IDCANCEL")->text(), QStringLiteral("ｷｬﾝｾﾙ"));

    QStringList labels;
    for (const QLabel* label : Dialog.findChildren<QLabel*>()) {
        labels << label->text();
    }
    // Not sorted, unlike the group titles below, so the order of the labels among the dialog's
    // children is checked along with their texts.
    const QStringList expectedLabels{
        QStringLiteral("初期数(0～127)"),          QStringLiteral("初期数(0～127)"),
        QStringLiteral("スピード(1～20)"),         QStringLiteral("スピード(1～20)"),
        QStringLiteral("動作間隔(1～20)"),         QStringLiteral("初期ＬＩＦＥ(0～5000)"),
        QStringLiteral("ＬＩＦＥ増加率(0～5000)"), QStringLiteral("増加可能ＬＩＦＥ(0～5000)"),
        QStringLiteral("増加速度(0～5000)"),       QStringLiteral("上限数(0～512)"),
    };
    EXPECT_EQ(labels, expectedLabels);
    QStringList groups;
    for (const QGroupBox* group : Dialog.findChildren<QGroupBox*>()) {
        groups << group->title();
    }
    groups.sort();
    EXPECT_EQ(groups, (QStringList{QStringLiteral("CBOWL"), QStringLiteral("PBOWL")}));
    EXPECT_EQ(Dialog.findChildren<QLineEdit*>().size(), 10);
    EXPECT_EQ(Dialog.findChildren<QPushButton*>().size(), 2);

    // Tab order: the buttons, then the fields by identifier.
    const QStringList expectedOrder{"IDOK",        "IDCANCEL",     "IDC_C_COUNT", "IDC_P_COUNT",
                                    "IDC_C_LIFE",  "IDC_C_GAIN",   "IDC_C_BREED", "IDC_P_BREED",
                                    "IDC_P_SPEED", "IDC_INTERVAL", "IDC_C_SPEED", "IDC_P_LIMIT"};
    QStringList order;
    QWidget* w = ButtonOf(Dialog, "IDOK");
    // The focus chain is a ring that also holds widgets Tab skips, such as labels, hence the
    // filter on the focus policy. The walk ends on coming back to IDOK, or at 30 names if it does
    // not.
    do {
        if (w->focusPolicy() & Qt::TabFocus) {
            order << w->objectName();
        }
        w = w->nextInFocusChain();
    } while (w != ButtonOf(Dialog, "IDOK") && order.size() < 30);
    EXPECT_EQ(order, expectedOrder);
}

TEST_F(DialogFixture, LaysTheControlsOutInDialogUnitsOfTheDialogFont)
{
    const QFontMetrics metrics(Dialog.font());
    // The average width of the 52 letters, rounded to the nearest pixel: a total of 338 gives 338
    // / 26 = 13, and (13 + 1) / 2 = 7 for an average of 6.5.
    const int baseX = (metrics.horizontalAdvance(
                           QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                           26 +
                       1) /
                      2;
    const int baseY = metrics.height();
    // A horizontal unit is a quarter of baseX and a vertical one an eighth of baseY; adding half
    // the divisor rounds to nearest. With baseX 7, px(210) is (1470 + 2) / 4 = 368.
    const auto px = [&](int x) { return (x * baseX + 2) / 4; };
    const auto py = [&](int y) { return (y * baseY + 4) / 8; };

    EXPECT_EQ(Dialog.font().pointSize(), 9);
    // The family may be reported under its Japanese or its Latin name, so either is accepted.
    EXPECT_TRUE(Dialog.font().family().contains(QStringLiteral("ゴシック")) ||
                Dialog.font().family().contains(QStringLiteral("Gothic")))
        << Dialog.font().family().toStdString();
    EXPECT_EQ(Dialog.size(), QSize(px(210), py(217)));
    // Sizes are differences of converted edges, not converted sizes, as rounding can make the two
    // differ. With baseX 7 the width is 224 - 137 = 87, whereas px(50) would be 88.
    EXPECT_EQ(ButtonOf(Dialog, "IDOK")->geometry(),
              QRect(px(78), py(196), px(128) - px(78), py(210) - py(196)));
    EXPECT_EQ(FieldOf(Dialog, "IDC_P_LIMIT")->geometry(),
              QRect(px(18), py(125), px(58) - px(18), py(139) - py(125)));
    EXPECT_EQ(FieldOf(Dialog, "IDC_C_COUNT")->geometry().topLeft(), QPoint(px(123), py(27)));
    // The group boxes are frames behind the fields: a click on a field reaches it.
    QLineEdit* life = FieldOf(Dialog, "IDC_C_LIFE");
    // childAt returns the topmost child at the point, so a group box lying in front would be
    // returned instead of the field.
    EXPECT_EQ(Dialog.childAt(life->geometry().center()), life);
}

// The dialog edits each setting in units of its multiple, within the range that
// --set accepts: the setting table's.
TEST_F(DialogFixture, EachFieldsBoundsAreTheSettingTables)
{
    // A setting added to the table without a row in Fields fails here instead of going untested.
    ASSERT_EQ(std::size(Fields), SettingTable::All().size());
    for (const FieldRange& field : Fields) {
        const SettingSpec& spec = SettingTable::Of(field.Setting);
        const std::int32_t lowest = spec.Min / spec.Multiple;
        const std::int32_t highest = spec.Max / spec.Multiple;
        // Guards the integer division above: a minimum that is no whole number of multiples would
        // be cut off unnoticed. The same is shown for the maximum when highest is stored below.
        EXPECT_EQ(lowest * spec.Multiple, spec.Min) << field.Name;
        for (const std::int32_t value : {lowest, highest}) {
            // The accepted OK of the previous round closed the dialog, and PressOk needs it
            // visible.
            Dialog.show();
            Set(field.Name, QString::number(value));
            const OkOutcome outcome = PressOk(Dialog);
            EXPECT_TRUE(outcome.Closed) << field.Name << " " << value;
            EXPECT_TRUE(outcome.Message.isEmpty()) << field.Name << " " << value;
            EXPECT_EQ(Dialog.*field.Value, value) << field.Name;
            EXPECT_EQ(Dialog.result(), QDialog::Accepted);
        }
        // One step outside each end; for a range of 0 to 512 these are -1 and 513.
        for (const std::int32_t value : {lowest - 1, highest + 1}) {
            Dialog.show();
            Set(field.Name, QString::number(value));
            const OkOutcome outcome = PressOk(Dialog);
            EXPECT_FALSE(outcome.Closed) << field.Name << " " << value;
            EXPECT_EQ(outcome.Message, RangeMessage(lowest, highest)) << field.Name << " " << value;
            EXPECT_EQ(outcome.FocusName, field.Name);
            // The loop over the accepted values ended on highest, so that is what the member still
            // holds.
            EXPECT_EQ(Dialog.*field.Value, highest) << "a failed OK keeps " << field.Name;
        }
        // Puts a valid text back, or this field would go on failing and its message would come up
        // while later fields are tested.
        Set(field.Name, QString::number(highest));

        // What the dialog stores is what --set accepts, at both ends.
        CBowlWorld world(Clock);
        // Sets the member without touching the edit, which still shows highest. Getting the
        // minimum in the world therefore proves that Store works from the members and scales them
        // by the multiple.
        Dialog.*field.Value = lowest;
        Dialog.Store(world);
        EXPECT_EQ(world.*field.Setting, spec.Min) << field.Name;
        Dialog.*field.Value = highest;
        Dialog.Store(world);
        EXPECT_EQ(world.*field.Setting, spec.Max) << field.Name;
    }
}

TEST_F(DialogFixture, ParsesBlanksAndSignButNothingElse)
{
    struct Case {
        QString Text;
        QString Message; // empty: accepted
        // Compared for accepted texts only; the 0 in a rejected row is a filler.
        std::int32_t Value;
    };
    // Numbers too large for 32 bits must get the range message, not wrap round. 4294967303 is 2^32
    // + 7 and -4294967289 is -2^32 + 7, so cutting either to 32 bits would give 7, a valid count.
    const Case cases[] = {
        {QStringLiteral("abc"), IntegerMessage, 0},
        {QStringLiteral("12abc"), IntegerMessage, 0},
        {QString(), IntegerMessage, 0},
        {QStringLiteral(" \t"), IntegerMessage, 0},
        {QStringLiteral("-3"), RangeMessage(0, 127), 0},
        {QStringLiteral("99999999999"), RangeMessage(0, 127), 0},
        {QStringLiteral("4294967303"), RangeMessage(0, 127), 0},
        {QStringLiteral("-4294967289"), RangeMessage(0, 127), 0},
        {QStringLiteral(" 7 "), QString(), 7},
        {QStringLiteral("\t7\t"), QString(), 7},
        {QStringLiteral("007"), QString(), 7},
        {QStringLiteral("+9"), QString(), 9},
    };
    for (const Case& c : cases) {
        // Starts each case from a known value, as an accepted case before it leaves its own number
        // behind; a rejected text must keep this 5.
        Dialog.CCount = 5;
        Dialog.show();
        Set("IDC_C_COUNT", c.Text);
        const OkOutcome outcome = PressOk(Dialog);
        EXPECT_EQ(outcome.Message, c.Message) << "'" << c.Text.toStdString() << "'";
        EXPECT_EQ(outcome.Closed, c.Message.isEmpty()) << "'" << c.Text.toStdString() << "'";
        EXPECT_EQ(Dialog.CCount, c.Message.isEmpty() ? c.Value : 5)
            << "'" << c.Text.toStdString() << "'";
    }
}

TEST_F(DialogFixture, AFailureIsReportedInAWarningBoxThenFocusesAndSelectsTheField)
{
    Set("IDC_P_SPEED", QStringLiteral("0"));
    const OkOutcome outcome = PressOk(Dialog);
    EXPECT_EQ(outcome.Caption, QStringLiteral("Pelloria"));
    EXPECT_EQ(outcome.Icon, QMessageBox::Warning);
    EXPECT_EQ(outcome.Message, RangeMessage(1, 20));
    EXPECT_FALSE(outcome.Closed);
    EXPECT_EQ(outcome.FocusName, QStringLiteral("IDC_P_SPEED"));
    EXPECT_TRUE(outcome.WholeTextSelected);
    // The rejected text is left in the edit for the user to correct.
    EXPECT_EQ(FieldOf(Dialog, "IDC_P_SPEED")->text(), QStringLiteral("0"));
}

TEST_F(DialogFixture, TwoBadFieldsAreReportedOneAtATimeInExchangeOrder)
{
    // The tab order puts IDC_P_SPEED first; the exchange checks IDC_C_SPEED first.
    Set("IDC_P_SPEED", QStringLiteral("0"));
    Set("IDC_C_SPEED", QStringLiteral("abc"));
    // Valid and checked before the two bad fields, so it would be the first to slip into CCount if
    // values were taken one by one.
    Set("IDC_C_COUNT", QStringLiteral("9"));

    OkOutcome outcome = PressOk(Dialog);
    EXPECT_EQ(outcome.Message, IntegerMessage);
    EXPECT_EQ(outcome.FocusName, QStringLiteral("IDC_C_SPEED"));

    // With this field corrected, the next OK gets as far as the PBOWL speed and reports that
    // instead.
    Set("IDC_C_SPEED", QStringLiteral("3"));
    outcome = PressOk(Dialog);
    EXPECT_EQ(outcome.Message, RangeMessage(1, 20));
    EXPECT_EQ(outcome.FocusName, QStringLiteral("IDC_P_SPEED"));
    EXPECT_EQ(Dialog.CCount, 5) << "nothing is taken out before all ten pass";

    Set("IDC_P_SPEED", QStringLiteral("6"));
    outcome = PressOk(Dialog);
    EXPECT_TRUE(outcome.Closed);
    EXPECT_EQ(Dialog.CCount, 9);
    EXPECT_EQ(Dialog.CSpeed, 3);
    EXPECT_EQ(Dialog.PSpeed, 6);
}

// The dialog as the view runs it.
class SettingsCommandTest : public ViewFixture {
protected:
    // Opens the settings through the view and runs `action` on the dialog.
    void RunSettings(std::function<void(CSettingsDlg*)> action)
    {
        // OnSettings blocks while the dialog is open, so the action runs from the script inside
        // the dialog's event loop. The action has to close the dialog itself, or the watchdog does
        // and the timeout check fails. Finished shows that a dialog did come up.
        ModalScript script;
        script.Then<CSettingsDlg>(std::move(action));
        script.Run([this] { View->OnSettings(); });
        EXPECT_TRUE(script.Finished());
        EXPECT_FALSE(script.TimedOut());
    }
};

TEST_F(SettingsCommandTest, OpensWithTheWorldsSettingsAndOkFocused)
{
    // The values differ from one setting to the next, so two fields mixed up would show in the
    // list.
    World().CBowlInitialCount = 11;
    World().PBowlInitialCount = 12;
    World().CBowlInitialLife = 13;
    World().CBowlGain = 14;
    World().CBowlBreedLife = 15;
    World().PBowlBreedSpeed = 16;
    World().CBowlSpeed = 17;
    World().PBowlSpeed = 18;
    World().PBowlLimit = 19;
    // Shown as 19, since the dialog edits the interval in tens; this is why the expected list ends
    // in 19 twice.
    World().StepInterval = 190;
    QStringList shown;
    QString focus;
    RunSettings([&](CSettingsDlg* dialog) {
        for (const FieldRange& field : Fields) {
            shown << FieldOf(*dialog, field.Name)->text();
        }
        focus = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
        dialog->reject();
    });
    EXPECT_EQ(shown, (QStringList{"11", "12", "13", "14", "15", "16", "17", "18", "19", "19"}));
    EXPECT_EQ(focus, QStringLiteral("IDOK"));
}

TEST_F(SettingsCommandTest, EnterAtOnceAppliesTheUnchangedValuesAndResets)
{
    // Goes to the dialog as 15 and must come back as 150, so the scaling has to agree in both
    // directions.
    World().StepInterval = 150;
    View->OnMoveStart();
    // A count that only a reset brings back to 0.
    World().StepCount = 40;
    // The key goes to the dialog itself, which passes Return on to its default button.
    RunSettings([](CSettingsDlg* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    EXPECT_FALSE(View->IsRunning());
    EXPECT_EQ(World().StepCount, 0);
    EXPECT_EQ(World().StepInterval, 150);
    EXPECT_EQ(World().CBowlInitialLife, 99);
    EXPECT_EQ(World().CBowls[0].ResetLife, 99) << "the reset seeding ran";
}

TEST_F(SettingsCommandTest, OkAppliesAllTenValuesThenResets)
{
    RunSettings([](CSettingsDlg* dialog) {
        const std::pair<const char*, const char*> entries[] = {
            {"IDC_C_COUNT", "7"},  {"IDC_P_COUNT", "100"}, {"IDC_C_LIFE", "300"},
            {"IDC_C_GAIN", "40"},  {"IDC_C_BREED", "700"}, {"IDC_P_BREED", "12"},
            {"IDC_C_SPEED", "5"},  {"IDC_P_SPEED", "3"},   {"IDC_P_LIMIT", "10"},
            {"IDC_INTERVAL", "3"},
        };
        for (const auto& [name, text] : entries) {
            FieldOf(*dialog, name)->setText(QString::fromLatin1(text));
        }
        QTest::mouseClick(ButtonOf(*dialog, "IDOK"), Qt::LeftButton);
    });
    const CBowlWorld& w = World();
    EXPECT_EQ(w.CBowlInitialCount, 7);
    EXPECT_EQ(w.PBowlInitialCount, 100);
    EXPECT_EQ(w.CBowlInitialLife, 300);
    EXPECT_EQ(w.CBowlGain, 40);
    EXPECT_EQ(w.CBowlBreedLife, 700);
    EXPECT_EQ(w.PBowlBreedSpeed, 12);
    EXPECT_EQ(w.CBowlSpeed, 5);
    EXPECT_EQ(w.PBowlSpeed, 3);
    EXPECT_EQ(w.PBowlLimit, 10);
    // The 3 typed into the interval field is 30 in the world.
    EXPECT_EQ(w.StepInterval, 30);
    // An initial count above the limit is accepted; the reset places the limit.
    EXPECT_EQ(w.CountLivingPBowls(), 10);
    EXPECT_EQ(w.CountLivingCBowls(), 7);
    EXPECT_EQ(w.CBowls[0].BreedLife, 700);
    // Follows from the new PBOWL speed of 3, so the reset seeded with the values just entered.
    EXPECT_EQ(w.PBowls[0].VX, 6);
    EXPECT_FALSE(View->IsRunning());

    // The new interval must also reach the timer when the run is next started.
    View->OnMoveStart();
    EXPECT_EQ(View->TimerInterval(), 30);
}

TEST_F(SettingsCommandTest, EveryWayOfCancellingChangesNothing)
{
    struct Case {
        const char* Name;
        std::function<void(CSettingsDlg*)> Cancel;
    };
    const Case cases[] = {
        {"button",
         [](CSettingsDlg* d) { QTest::mouseClick(ButtonOf(*d, "IDCANCEL"), Qt::LeftButton); }},
        {"Esc", [](CSettingsDlg* d) { QTest::keyClick(d, Qt::Key_Escape); }},
        {"close box", [](CSettingsDlg* d) { d->close(); }},
        {"after a failed OK",
         [](CSettingsDlg* d) {
             // 50 is a valid count and 513 is one above the highest limit, so the OK fails as a
             // whole. The 50 must then not reach the world through the cancel. PressOk runs a
             // second script for the message box inside this step.
             FieldOf(*d, "IDC_C_COUNT")->setText(QStringLiteral("50"));
             FieldOf(*d, "IDC_P_LIMIT")->setText(QStringLiteral("513"));
             PressOk(*d);
             QTest::mouseClick(ButtonOf(*d, "IDCANCEL"), Qt::LeftButton);
         }},
    };
    for (const Case& c : cases) {
        // The view counts as running, but no tick may come in and move StepCount away from 33.
        StartWithoutTicks();
        World().StepCount = 33;
        RunSettings(c.Cancel);
        // Unlike OK, cancelling neither stops the run nor resets it.
        EXPECT_TRUE(View->IsRunning()) << c.Name;
        EXPECT_EQ(World().StepCount, 33) << c.Name;
        // 5 and 35 are the values from before the dialog opened, not the 50 and 513 typed in the
        // last case.
        EXPECT_EQ(World().CBowlInitialCount, 5) << c.Name;
        EXPECT_EQ(World().PBowlLimit, 35) << c.Name;
        // Stops the run so that the next case starts its own.
        View->OnBowlStop();
    }
}

} // namespace
} // namespace pelloria::test
