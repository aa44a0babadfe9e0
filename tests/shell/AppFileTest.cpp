#include "AppFixture.h"

#include "CQUVADoc.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>

namespace pelloria::test {
namespace {

class AppFileTest : public AppFixture {
protected:
    // Ctrl+O, choosing `path` in the open dialog.
    void OpenThroughDialog(const QString& path);
};

void AppFileTest::OpenThroughDialog(const QString& path)
{
    ModalScript script;
    script.Then<QFileDialog>([&path](QFileDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("OpenDialog"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("開く"));
        EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("すべてのﾌｧｲﾙ (*.*)")});
        dialog->setDirectory(QFileInfo(path).absolutePath());
        dialog->selectFile(QFileInfo(path).fileName());
        static_cast<QDialog*>(dialog)->accept();
    });
    script.Run([this] { Press(Qt::Key_O); });
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(script.TimedOut());
}

TEST_F(AppFileTest, OpeningAnyFileStartsAFreshWorldUnderItsName)
{
    const struct {
        const char* Name;
        QByteArray Contents;
    } cases[] = {
        {"empty.bowl", ""},
        {"notes.txt", "some text that is never read\n"},
        {"a[*]b", "x"},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = WriteFile(QString::fromUtf8(c.Name), c.Contents);
        Frame->OnCommand(ID_FRAME_LARGE);
        RunUntilStepped();
        OpenThroughDialog(path);
        ExpectFreshWorld();
        EXPECT_EQ(Caption(), QString::fromUtf8(c.Name) + QStringLiteral(" - Pelloria"));
        EXPECT_EQ(App->Document().GetPathName(), QFileInfo(path).canonicalFilePath());
        EXPECT_EQ(App->RecentFiles().Files().value(0), QFileInfo(path).absoluteFilePath());
        EXPECT_EQ(ReadFile(path), c.Contents);
    }
}

TEST_F(AppFileTest, OpenDialogListsFilesWithoutAnExtension)
{
    WriteFile(QStringLiteral("noext"), "");
    Start();
    ModalScript script;
    bool listed = false;
    script.Then<QFileDialog>([this, &listed](QFileDialog* dialog) {
        dialog->setDirectory(Dir.path());
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        listed = QTest::qWaitFor(
            [list] {
                const QModelIndex root = list->rootIndex();
                for (int row = 0; row < list->model()->rowCount(root); ++row) {
                    if (list->model()->index(row, 0, root).data() == QStringLiteral("noext")) {
                        return true;
                    }
                }
                return false;
            },
            3000);
        dialog->reject();
    });
    script.Run([this] { Press(Qt::Key_O); });
    EXPECT_TRUE(listed);
    ExpectFreshWorld();
}

TEST_F(AppFileTest, OpeningTheCurrentFileChangesNothing)
{
    const QString path = WriteFile(QStringLiteral("current"), "abc");
    Start();
    OpenThroughDialog(path);
    RunUntilStepped();
    const std::int32_t steps = World().StepCount;
    OpenThroughDialog(path);
    EXPECT_TRUE(View().IsRunning());
    EXPECT_GE(World().StepCount, steps);
    EXPECT_TRUE(QTest::qWaitFor([&] { return World().StepCount > steps; }, 5000));
    EXPECT_EQ(Caption(), QStringLiteral("current - Pelloria"));
}

// What cannot be opened is told in a box captioned "Pelloria", and the world,
// still running, and the document stay as they were.
TEST_F(AppFileTest, AFileThatCannotBeOpenedIsReportedAndChangesNothing)
{
    QDir(Dir.path()).mkdir(QStringLiteral("folder"));
    const QString cases[] = {Dir.filePath(QStringLiteral("missing")),
                             Dir.filePath(QStringLiteral("folder"))};
    Start();
    Frame->OnCommand(ID_GRAPH_600);
    RunUntilStepped();
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        ModalScript script;
        QString caption;
        QString text;
        script.Then<QMessageBox>([&](QMessageBox* box) {
            caption = box->windowTitle();
            text = box->text();
            box->accept();
        });
        bool opened = true;
        script.Run([&] { opened = App->OpenDocumentFile(path); });
        EXPECT_FALSE(opened);
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(caption, QStringLiteral("Pelloria"));
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path)));
        EXPECT_TRUE(View().IsRunning());
        EXPECT_EQ(World().GraphScale, GRAPH_SCALE_600);
        EXPECT_EQ(Caption(), QStringLiteral("無題 - Pelloria"));
        EXPECT_TRUE(App->RecentFiles().Files().isEmpty());
    }
}

TEST_F(AppFileTest, SavingAnUntitledDocumentWritesAnEmptyFile)
{
    const QString path = Dir.filePath(QStringLiteral("saved"));
    Start();
    RunUntilStepped();
    ModalScript script;
    QString suggested;
    script.Then<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("SaveDialog"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("名前を付けて保存"));
        EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("すべてのﾌｧｲﾙ (*.*)")});
        suggested = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        dialog->setDirectory(Dir.path());
        dialog->selectFile(QStringLiteral("saved"));
        static_cast<QDialog*>(dialog)->accept();
    });
    script.Run([this] { Press(Qt::Key_S); });
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(suggested, QStringLiteral("無題"));
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_EQ(Caption(), QStringLiteral("saved - Pelloria"));
    EXPECT_EQ(App->RecentFiles().Files().value(0), path);
    EXPECT_TRUE(View().IsRunning());

    // Now the current document: opening it changes nothing, until Ctrl+N.
    OpenThroughDialog(path);
    EXPECT_TRUE(View().IsRunning());
    Press(Qt::Key_N);
    RunUntilStepped();
    OpenThroughDialog(path);
    ExpectFreshWorld();
}

TEST_F(AppFileTest, CancellingTheSaveDialogWritesNothing)
{
    Start();
    ModalScript script;
    script.Then<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    script.Run([this] { Press(Qt::Key_S); });
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(Caption(), QStringLiteral("無題 - Pelloria"));
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{});
}

// The document has nothing to put in place of what the file holds, so Ctrl+S
// leaves such a file as it is, without asking for a name.
TEST_F(AppFileTest, SavingADocumentOpenedFromANonEmptyFileLeavesTheFile)
{
    const QString path = WriteFile(QStringLiteral("precious.txt"), "keep me\n");
    Start();
    ASSERT_TRUE(App->OpenDocumentFile(path));
    ModalScript script(2000);
    bool asked = false;
    script.Then<QWidget>([&asked](QWidget*) { asked = true; });
    script.Run([this] { Press(Qt::Key_S); });
    EXPECT_FALSE(asked);
    EXPECT_EQ(ReadFile(path), QByteArray("keep me\n"));
    EXPECT_EQ(Caption(), QStringLiteral("precious.txt - Pelloria"));
}

TEST(CQUVADocTest, SaveFailureIsReportedAndKeepsTheDocument)
{
    QTemporaryDir dir;
    CQUVADoc doc;
    QString error;
    EXPECT_FALSE(doc.OnSaveDocument(dir.filePath(QStringLiteral("no/such/folder/file")), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("無題"));
    EXPECT_EQ(doc.GetPathName(), QString());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(AppFileTest, RecentFilesSurviveARestart)
{
    QStringList files;
    for (int i = 1; i <= 5; ++i) {
        files.append(WriteFile(QStringLiteral("file%1").arg(i), QByteArray::number(i)));
    }
    {
        QSettings profile = Profile();
        profile.setValue(QStringLiteral("Settings/PreviewPages"), 2);
    }
    Start();
    EXPECT_EQ(App->PreviewPages(), 2);
    for (const QString& file : files) {
        ASSERT_TRUE(App->OpenDocumentFile(file));
    }
    Stop();
    {
        QSettings profile = Profile();
        EXPECT_EQ(profile.value(QStringLiteral("Recent File List/File1")).toString(), files[4]);
        EXPECT_EQ(profile.value(QStringLiteral("Recent File List/File4")).toString(), files[1]);
        EXPECT_FALSE(profile.contains(QStringLiteral("Recent File List/File5")));
    }

    Start();
    EXPECT_EQ(App->RecentFiles().Files(), (QStringList{files[4], files[3], files[2], files[1]}));
    ASSERT_TRUE(App->OpenDocumentFile(files[2]));
    Stop();
    Start();
    EXPECT_EQ(App->RecentFiles().Files(), (QStringList{files[2], files[4], files[3], files[1]}));
}

} // namespace
} // namespace pelloria::test
