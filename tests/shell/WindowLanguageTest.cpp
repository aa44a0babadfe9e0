// SPDX-License-Identifier: MIT
#include "AppFixture.h"
#include "shell/CSettingsDlg.h"
#include "shell/WindowTranslations.h"
#include "shell/commandline/CommandLineInfo.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>

#include <optional>
#include <utility>
#include <vector>

namespace pelloria::test {
namespace {

// Checks how the window's language is chosen and that the choice reaches messages, menus and
// dialogs. It works at three levels: the choosing and parsing functions are called directly, the
// built program is started as a process under a controlled locale, and the main window is opened
// inside the test process. At each level an explicit --lang is the stronger source and the
// locale's first language the fallback, with Japanese for anything that is not English.
TEST(WindowLanguageTest, TheCommandLineDecidesElseTheLocalesFirstLanguage)
{
    struct Case {
        // Empty when the command line names no language. A value wins over whatever the locale
        // says.
        std::optional<std::int32_t> Given;
        // In order of preference, and only the first entry counts: de before en gives Japanese,
        // although English is in the list.
        QStringList UiLanguages;
        WindowLanguage Expected;
    };
    const QStringList english{QStringLiteral("en-US"), QStringLiteral("en-Latn-US"),
                              QStringLiteral("en")};
    const Case cases[] = {
        {std::nullopt, {QStringLiteral("C")}, LANGUAGE_JAPANESE},
        {std::nullopt, {}, LANGUAGE_JAPANESE},
        {std::nullopt, english, LANGUAGE_ENGLISH},
        {std::nullopt, {QStringLiteral("en-GB"), QStringLiteral("en-Latn-GB")}, LANGUAGE_ENGLISH},
        {std::nullopt, {QStringLiteral("en"), QStringLiteral("ja")}, LANGUAGE_ENGLISH},
        {std::nullopt, {QStringLiteral("ja-JP"), QStringLiteral("ja")}, LANGUAGE_JAPANESE},
        {std::nullopt, {QStringLiteral("de"), QStringLiteral("en")}, LANGUAGE_JAPANESE},
        {LANGUAGE_JAPANESE, english, LANGUAGE_JAPANESE},
        {LANGUAGE_ENGLISH, {QStringLiteral("C")}, LANGUAGE_ENGLISH},
    };
    for (const Case& c : cases) {
        // In a failure message -1 stands for a command line without a language.
        EXPECT_EQ(WindowTranslations::Choose(c.Given, c.UiLanguages), c.Expected)
            << c.Given.value_or(-1) << " " << c.UiLanguages.join(u',').toStdString();
    }
}

TEST(WindowLanguageTest, LangGoesWithTheWindowAndTakesOnlyItsWords)
{
    struct Case {
        QStringList Arguments;
        CommandLineInfo::Command Command;
        std::optional<std::int32_t> Language;
        QString Error;
    };
    // Both spellings, --lang en and --lang=en, are taken. The words are case sensitive, so EN is
    // refused, and a second --lang is an error even though each word is valid by itself.
    const Case cases[] = {
        {{"--lang", "en"}, CommandLineInfo::FileNew, LANGUAGE_ENGLISH, {}},
        {{"--lang=ja", "world"}, CommandLineInfo::FileOpen, LANGUAGE_JAPANESE, {}},
        {{"/p", "world", "--lang", "en"},
         CommandLineInfo::UsageError,
         std::nullopt,
         QStringLiteral("/p cannot be combined with --lang.")},
        {{"world"}, CommandLineInfo::FileOpen, std::nullopt, {}},
        {{"--lang", "fr"},
         CommandLineInfo::UsageError,
         std::nullopt,
         QStringLiteral("--lang: 'fr' is not a language; it accepts ja or en")},
        {{"--lang", "EN"},
         CommandLineInfo::UsageError,
         std::nullopt,
         QStringLiteral("--lang: 'EN' is not a language; it accepts ja or en")},
        {{"--lang", "en", "--lang", "ja"},
         CommandLineInfo::UsageError,
         std::nullopt,
         QStringLiteral("--lang: given more than once")},
    };
    for (const Case& c : cases) {
        const CommandLineInfo info = ParseCommandLine(c.Arguments);
        const std::string shown = c.Arguments.join(u' ').toStdString();
        EXPECT_EQ(info.ShellCommand, c.Command) << shown << ": " << info.Error.toStdString();
        EXPECT_EQ(info.Error, c.Error) << shown;
        // After a usage error the language is not compared; the empty value in those rows only
        // fills the field.
        if (c.Command != CommandLineInfo::UsageError) {
            EXPECT_EQ(info.Replay.Language, c.Language) << shown;
        }
    }
}

// The program started offscreen with only the locale variables given.
class WindowLanguageRunTest : public ::testing::Test {
protected:
    struct Outcome {
        // Stays -1 when the program does not start or finish in time, and is -2 when it crashes,
        // so neither can pass for the codes 1 and 2 the tests expect.
        int ExitCode = -1;
        QString Out;
        QString Err;
    };

    // Builds the environment, runs the program to its end and returns its exit code and both
    // output streams. An empty locale means that no locale variable is set at all.
    Outcome Run(const QStringList& arguments,
                const std::vector<std::pair<QString, QString>>& locale = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The variables of the machine running the tests must go first, or its own locale would
        // decide the language in cases that set only some of them.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            environment.remove(QString::fromLatin1(name));
        }
        for (const auto& [name, value] : locale) {
            environment.insert(name, value);
        }
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Points the program at a configuration folder inside the temporary directory, so that
        // settings of the user running the tests neither affect the result nor get changed.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           Dir.filePath(QStringLiteral("config")));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(PELLORIA_PROGRAM), arguments);
        Outcome outcome;
        // Also false when the program could not be started, in which case the kill below has
        // nothing to do.
        if (!program.waitForFinished(60000)) {
            program.kill();
            // Waits for the killed process to end, since a QProcess should not be destroyed while
            // its process is still running.
            program.waitForFinished();
            return outcome;
        }
        // exitCode() means something only after a normal exit, so a crash is mapped to a value of
        // its own.
        outcome.ExitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -2;
        outcome.Out = QString::fromUtf8(program.readAllStandardOutput());
        outcome.Err = QString::fromUtf8(program.readAllStandardError());
        return outcome;
    }

    // Deleted with its contents when the test ends. Creating it can fail, so tests check isValid()
    // before they use a path in it.
    QTemporaryDir Dir;
};

TEST_F(WindowLanguageRunTest, AFileMessageSpeaksTheChosenLanguage)
{
    ASSERT_TRUE(Dir.isValid());
    const QString folder = Dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The complete error output, line end included. Anything else the program writes there, such
    // as a warning, makes the comparison fail.
    const QString japanese = QStringLiteral("pelloria: %1 はフォルダです。\n").arg(folder);
    const QString english = QStringLiteral("pelloria: %1 is a folder.\n").arg(folder);
    struct Case {
        std::vector<std::pair<QString, QString>> Locale;
        QStringList Options;
        QString Expected;
    };
    const auto var = [](const char* name, const char* value) {
        return std::pair{QString::fromLatin1(name), QString::fromLatin1(value)};
    };
    // LC_ALL outranks LC_MESSAGES, which outranks LANG. LANGUAGE is a list that goes before them:
    // de:en puts German first, which is not English, so the message is Japanese despite LANG. In
    // the last two rows --lang overrides the locale.
    const Case cases[] = {
        {{}, {}, japanese},
        {{var("LANG", "C")}, {}, japanese},
        {{var("LANG", "POSIX")}, {}, japanese},
        {{var("LANG", "ja_JP.UTF-8")}, {}, japanese},
        {{var("LANG", "en_US.UTF-8")}, {}, english},
        {{var("LANG", "ja_JP.UTF-8"), var("LC_ALL", "en_GB.UTF-8")}, {}, english},
        {{var("LANG", "en_US.UTF-8"), var("LC_MESSAGES", "ja_JP.UTF-8")}, {}, japanese},
        {{var("LANG", "en_US.UTF-8"), var("LANGUAGE", "de:en")}, {}, japanese},
        {{var("LANG", "en_US.UTF-8")}, {QStringLiteral("--lang"), QStringLiteral("ja")}, japanese},
        {{var("LANG", "C")}, {QStringLiteral("--lang"), QStringLiteral("en")}, english},
    };
    for (const Case& c : cases) {
        QString shown = c.Options.join(u' ');
        for (const auto& [name, value] : c.Locale) {
            shown += u' ' + name + u'=' + value;
        }
        // The argument is an existing folder where a file is expected, so the program reports it
        // and ends with code 1.
        const Outcome outcome = Run(c.Options + QStringList{folder}, c.Locale);
        EXPECT_EQ(outcome.ExitCode, 1) << shown.toStdString();
        EXPECT_EQ(outcome.Err, c.Expected) << shown.toStdString();
    }
}

TEST_F(WindowLanguageRunTest, ABadLangEndsWithAUsageError)
{
    ASSERT_TRUE(Dir.isValid());
    // The first list passes the word as an argument of its own, the second an empty word after the
    // equals sign. The number of arguments tells them apart when the expected message is built
    // below.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--lang"), QStringLiteral("de")},
          QStringList{QStringLiteral("--lang=")}}) {
        const Outcome outcome = Run(arguments, {{QStringLiteral("LANG"), QStringLiteral("C")}});
        const QString shown = arguments.join(u' ');
        EXPECT_EQ(outcome.ExitCode, 2) << shown.toStdString();
        const QStringList lines = outcome.Err.split(u'\n');
        // Two lines that both end in a line break split into three parts, the last one empty. The
        // size is asserted because the lines are then read by index.
        ASSERT_EQ(lines.size(), 3) << outcome.Err.toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("pelloria: --lang: '%1' is not a language; it accepts "
                                           "ja or en")
                                .arg(arguments.size() == 2 ? QStringLiteral("de") : QString()));
        EXPECT_EQ(lines[1], QStringLiteral("Try 'pelloria --help'."));
        EXPECT_TRUE(outcome.Out.isEmpty());
    }
    const Outcome help = Run({QStringLiteral("--help")});
    // The description may follow on the same line or begin on the next, depending on how the help
    // text is laid out.
    EXPECT_TRUE(help.Out.contains(QStringLiteral("\n  --lang LANG ")) ||
                help.Out.contains(QStringLiteral("\n  --lang LANG\n")))
        << help.Out.toStdString();
}

class WindowLanguageAppTest : public AppFixture {
protected:
    // Hands over the language as a parsed --lang would, so the locale of the test machine plays no
    // part. A test calls this before it uses Frame.
    void StartIn(WindowLanguage language)
    {
        CommandLineInfo info;
        info.Replay.Language = language;
        Start(info);
    }

    // Each menu's title and its first item, submenus included, in menu order.
    std::vector<std::pair<QString, QString>> MenuHeads() const
    {
        std::vector<std::pair<QString, QString>> heads;
        std::vector<QMenu*> menus;
        for (QAction* action : Frame->menuBar()->actions()) {
            menus.push_back(action->menu());
        }
        // Walks by index because the list grows during the loop, which could invalidate iterators.
        // Submenus are appended at the end, so they come after all the menus of the bar: File,
        // Run, Settings, Help, then Graph scale and Arena size.
        for (std::size_t i = 0; i < menus.size(); ++i) {
            for (QAction* item : menus[i]->actions()) {
                if (item->menu() != nullptr) {
                    menus.push_back(item->menu());
                }
            }
            // Takes the first item that is not a separator. A menu without such an item adds no
            // entry.
            for (QAction* item : menus[i]->actions()) {
                if (!item->isSeparator()) {
                    heads.emplace_back(menus[i]->title(), item->text());
                    break;
                }
            }
        }
        return heads;
    }
};

TEST_F(WindowLanguageAppTest, EnglishMenusAndCaption)
{
    StartIn(LANGUAGE_ENGLISH);
    EXPECT_EQ(Caption(), QStringLiteral("Untitled - Pelloria"));
    const std::vector<std::pair<QString, QString>> expected{
        {QStringLiteral("&File"), QStringLiteral("E&xit")},
        {QStringLiteral("&Run"), QStringLiteral("&New bowl")},
        {QStringLiteral("&Settings"), QString::fromUtf8("&Settings…")},
        {QStringLiteral("&Help"), QString::fromUtf8("&About QUVA…")},
        {QStringLiteral("&Graph scale"), QStringLiteral("&100 creatures")},
        {QStringLiteral("&Arena size"), QStringLiteral("&Small")},
    };
    EXPECT_EQ(MenuHeads(), expected);
    // Qt's own texts are looked up in this context. With no translation loaded, translate()
    // returns the source text, so English must leave it unchanged.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

TEST_F(WindowLanguageAppTest, EnglishAboutBox)
{
    StartIn(LANGUAGE_ENGLISH);
    QString title;
    QString notice;
    ModalScript script;
    script.Then<QDialog>([&](QDialog* dialog) {
        // Texts are copied out while the dialog is open and compared after Run, when the dialog
        // may no longer exist.
        title = dialog->windowTitle();
        const auto* label = dialog->findChild<QLabel*>(QStringLiteral("AboutNotice"));
        ASSERT_NE(label, nullptr);
        notice = label->text();
        // The width the text asks for must fit the width the label has, or the notice would be cut
        // off.
        EXPECT_LE(label->sizeHint().width(), label->width());
        dialog->accept();
    });
    script.Run([this] { Frame->OnCommand(ID_APP_ABOUT); });
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(title, QStringLiteral("About QUVA"));
    EXPECT_EQ(notice, QStringLiteral("A predator-prey ecosystem"));
}

TEST_F(WindowLanguageAppTest, LangJaKeepsTheJapaneseWindow)
{
    StartIn(LANGUAGE_JAPANESE);
    EXPECT_EQ(Caption(), QStringLiteral("無題 - Pelloria"));
    // Strings are compared code unit by code unit. The half-width katakana is therefore part of
    // what is expected, and the full-width form of the same word would fail.
    const std::vector<std::pair<QString, QString>> expected{
        {QStringLiteral("ﾌｧｲﾙ(&F)"), QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)")},
        {QStringLiteral("動作(&M)"), QStringLiteral("NEW BOWL(&N)")},
        {QStringLiteral("設定(&S)"), QStringLiteral("設定(&S)")},
        {QStringLiteral("ﾍﾙﾌﾟ(&H)"), QStringLiteral("QUVA のﾊﾞｰｼﾞｮﾝ情報(&A)...")},
        {QStringLiteral("グラフ表示(&G)"), QStringLiteral("表示数100(&O)")},
        {QStringLiteral("フレームサイズ(&F)"), QStringLiteral("SMALL(&S)")},
    };
    EXPECT_EQ(MenuHeads(), expected);
    // Shows that Qt's standard button texts are translated too, not only the program's own menus.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
              QStringLiteral("キャンセル"));
}

// A control by its text, or by its name when it shows none.
std::string Shown(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text().toStdString();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        return button->text().toStdString();
    }
    return control->objectName().toStdString();
}

// A control's text needs no more room than the dialog gives it, and no label
// runs into another control or out of its group.
void ExpectNothingClipped(const QDialog& dialog)
{
    std::vector<QWidget*> controls;
    // Only direct children count, so the inner parts of a composite control are left out. Group
    // boxes are kept apart because they surround other controls and would be reported as
    // overlapping them.
    for (QWidget* widget : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QGroupBox*>(widget) == nullptr) {
            controls.push_back(widget);
        }
    }
    const QList<QGroupBox*> groups = dialog.findChildren<QGroupBox*>();
    for (QWidget* control : controls) {
        // Only labels and buttons are measured. Other controls, such as line edits, still take
        // part below as something a label must not run into.
        if (qobject_cast<QLabel*>(control) == nullptr &&
            qobject_cast<QPushButton*>(control) == nullptr) {
            continue;
        }
        const std::string text = Shown(control);
        const QRect box = control->geometry();
        const QSize needed = control->sizeHint();
        EXPECT_LE(needed.width(), box.width()) << text;
        EXPECT_LE(needed.height(), box.height()) << text;
        EXPECT_TRUE(dialog.rect().contains(box)) << text;
        for (const QGroupBox* group : groups) {
            // The dialog's direct children are siblings of the group boxes, so membership is
            // judged by position: a control belongs to the group that holds its top left corner.
            // One that starts outside every group is not held to any.
            if (group->geometry().contains(box.topLeft())) {
                EXPECT_TRUE(group->geometry().contains(box)) << text << " leaves its group";
            }
        }
        for (const QWidget* other : controls) {
            if (other != control) {
                // Touching is allowed: a box at x 10 with width 50 ends at pixel 59, so a
                // neighbour starting at 60 does not intersect it.
                EXPECT_FALSE(box.intersects(other->geometry()))
                    << text << " runs into " << Shown(other);
            }
        }
    }
}

TEST_F(WindowLanguageAppTest, EnglishSettingsDialogFitsAndReportsInEnglish)
{
    StartIn(LANGUAGE_ENGLISH);
    QString title;
    QStringList labels;
    QStringList buttons;
    QString message;
    ModalScript script;
    // The two steps nest. Clicking IDOK with a bad entry opens the message box, whose step runs
    // before the click returns to the first one.
    script
        .Then<CSettingsDlg>([&](CSettingsDlg* dialog) {
            title = dialog->windowTitle();
            for (const QLabel* label : dialog->findChildren<QLabel*>()) {
                labels.append(label->text());
            }
            for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
                buttons.append(button->text());
            }
            ExpectNothingClipped(*dialog);
            // Not a number, so the dialog must refuse it and report the error.
            dialog->Field(IDC_P_SPEED)->setText(QStringLiteral("fast"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("IDOK")),
                              Qt::LeftButton);
            // A refused entry leaves the dialog open, so it has to be closed here for the command
            // to return.
            dialog->reject();
        })
        .Then<QMessageBox>([&](QMessageBox* box) {
            message = box->text();
            // Ends the message box and lets the interrupted click in the first step go on.
            box->button(QMessageBox::Ok)->click();
        });
    script.Run([this] { Frame->OnCommand(ID_SETTINGS); });
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(title, QStringLiteral("Settings"));
    // Sorted so that the order in which the dialog creates its labels does not matter. It stays a
    // list and not a set, because Count and Speed each have to appear twice.
    labels.sort();
    const QStringList expected{
        QStringLiteral("Breed LIFE (0-5000)"), QStringLiteral("Breed speed (0-5000)"),
        QStringLiteral("Count (0-127)"),       QStringLiteral("Count (0-127)"),
        QStringLiteral("Interval (1-20)"),     QStringLiteral("LIFE gain (0-5000)"),
        QStringLiteral("Limit (0-512)"),       QStringLiteral("Speed (1-20)"),
        QStringLiteral("Speed (1-20)"),        QStringLiteral("Start LIFE (0-5000)"),
    };
    EXPECT_EQ(labels, expected);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("OK")}));
    EXPECT_EQ(message, QStringLiteral("Enter a whole number."));
}

} // namespace
} // namespace pelloria::test
