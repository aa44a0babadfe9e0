// SPDX-License-Identifier: MIT
#include "AppFixture.h"

#include "shell/CQUVADoc.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#include <iostream>

namespace pelloria::test {
namespace {

// Drives opening, saving and the recent files list, mostly through the running application and, in
// the CQUVADocTest cases, through a document alone. The application tests put their files in the
// fixture's temporary folder, start the program, queue the answer to a modal dialog and only then
// cause the dialog. What follows is read back from the world, the caption, the recent files and
// the disk. A test that expects a fresh world after an open first sets the world running, so that
// a seeding shows.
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
        // The folder is set first because selectFile gets a bare name, which the dialog looks up
        // in its current folder.
        dialog->setDirectory(QFileInfo(path).absolutePath());
        dialog->selectFile(QFileInfo(path).fileName());
        // QFileDialog makes accept protected while QDialog has it public; the call is virtual, so
        // the file dialog's own accept still runs.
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
        // A large arena and a few steps move the world away from every fresh value of size and
        // count, so ExpectFreshWorld cannot pass on what was there before.
        Frame->OnCommand(ID_FRAME_LARGE);
        RunUntilStepped();
        OpenThroughDialog(path);
        ExpectFreshWorld();
        // Qt reads [*] in a window title as the place of the modified mark, so the third name also
        // checks that the caption shows it literally.
        EXPECT_EQ(Caption(), QString::fromUtf8(c.Name) + QStringLiteral(" - Pelloria"));
        // The document keeps the canonical path, with links resolved, while the recent files list
        // keeps the absolute path as it was chosen.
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
        // Qt's file model fills in from another thread, so the rows are polled for up to 3 seconds
        // instead of being read once.
        listed = QTest::qWaitFor(
            [list] {
                // The root index is read anew at each poll, as the view's rows are the children of
                // whatever folder it shows at that moment.
                const QModelIndex root = list->rootIndex();
                for (int row = 0; row < list->model()->rowCount(root); ++row) {
                    if (list->model()->index(row, 0, root).data() == QStringLiteral("noext")) {
                        return true;
                    }
                }
                return false;
            },
            3000);
        // Rejecting opens nothing, so the world must still be the one from the start-up.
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
    // A new seeding would set the count back to 0 and stop the run; a count that is no lower, and
    // then grows, shows the same world going on.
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
    // The scale differs from the default of 300, so a world seeded anew by a failed open would be
    // noticed below.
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
        // Starts as true so that the check below fails if the call never gives its result.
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
        // fileNameEdit is the object name Qt's own dialog gives its name field; the text is read
        // before selectFile replaces it.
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
    // Ctrl+N leaves the document without a path, so the same file is no longer the current one and
    // opening it seeds a world again.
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
    // Only plain files are listed, so the profile's config folder beside them does not count.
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
    // QWidget matches any modal window, so a name dialog and a message box alike would set the
    // flag. The script is expected not to run its step, hence no check of Finished.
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
    // The parent folders do not exist, so the file cannot be created, and the document must keep
    // its untitled state.
    EXPECT_FALSE(doc.OnSaveDocument(dir.filePath(QStringLiteral("no/such/folder/file")), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("無題"));
    EXPECT_EQ(doc.GetPathName(), QString());
    EXPECT_FALSE(doc.IsModified());
}

// Opening must not wait for a writer, and saving must not put a regular file in
// the place of what the path is.
TEST(CQUVADocTest, PipesSocketsAndDevicesAreNeitherOpenedNorReplaced)
{
    QTemporaryDir dir;
    struct Special {
        QString Path;
        mode_t Type;
        QString Kind;
    };
    std::vector<Special> specials{{dir.filePath("fifo"), S_IFIFO, "名前付きパイプ"},
                                  {dir.filePath("socket"), S_IFSOCK, "ソケット"}};
    ASSERT_EQ(::mkfifo(QFile::encodeName(specials[0].Path).constData(), 0600), 0);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(specials[1].Path);
    // The length must be strictly less than the array: the zeroed address then keeps at least one
    // null byte after the copied path.
    ASSERT_LT(static_cast<std::size_t>(socketPath.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, socketPath.constData(),
                static_cast<std::size_t>(socketPath.size()));
    // Binding is what creates the socket's entry in the file system; no listen is needed, as
    // nothing connects to it.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    const QString device = dir.filePath("null");
    // Making a device node takes privileges, so a failure here only drops the device case and
    // leaves a note.
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        specials.push_back({device, S_IFCHR, "デバイス"});
    } else {
        std::cerr << "[ NOTE     ] no device node: making one needs root\n";
    }

    for (const Special& special : specials) {
        SCOPED_TRACE(special.Path.toStdString());
        CQUVADoc doc;
        QString error;
        // Opening a pipe for reading can block until a writer comes, so it runs on a thread of its
        // own and the test can time it.
        auto opening =
            std::async(std::launch::async, [&] { return doc.OnOpenDocument(special.Path, error); });
        // After 10 seconds the failure is recorded and a writing end is opened briefly. That
        // releases a reader blocked on the pipe; otherwise get below would wait forever.
        if (opening.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            ADD_FAILURE() << "opening blocked";
            ::close(::open(QFile::encodeName(special.Path).constData(), O_WRONLY | O_NONBLOCK));
        }
        // Besides giving the result, get waits for the other thread, so error is complete before
        // it is read here.
        EXPECT_FALSE(opening.get());
        // Both arguments go to one arg call, which fills the places in a single pass; a percent
        // sign in the path is not taken for a place.
        EXPECT_EQ(error, QStringLiteral("%1 は%2です。").arg(special.Path, special.Kind));

        EXPECT_FALSE(doc.OnSaveDocument(special.Path, error));
        EXPECT_EQ(
            error,
            QStringLiteral("%1 に保存できません。\n%1 は%2です。").arg(special.Path, special.Kind));
        EXPECT_EQ(doc.GetPathName(), QString());
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(special.Path).constData(), &info), 0);
        // The mask drops the permission bits and leaves the file type, which would be that of a
        // regular file had saving replaced the entry.
        EXPECT_EQ(info.st_mode & S_IFMT, special.Type);
    }
    ::close(listener);
}

TEST_F(AppFileTest, RecentFilesSurviveARestart)
{
    QStringList files;
    for (int i = 1; i <= 5; ++i) {
        files.append(WriteFile(QStringLiteral("file%1").arg(i), QByteArray::number(i)));
    }
    {
        // The inner scope destroys the settings object, which writes its value out, before the
        // application starts and reads the profile.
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
        // The newest comes first and four are kept: after five opens File1 is the fifth file,
        // File4 the second, and the first file has dropped out.
        EXPECT_EQ(profile.value(QStringLiteral("Recent File List/File1")).toString(), files[4]);
        EXPECT_EQ(profile.value(QStringLiteral("Recent File List/File4")).toString(), files[1]);
        EXPECT_FALSE(profile.contains(QStringLiteral("Recent File List/File5")));
    }

    Start();
    EXPECT_EQ(App->RecentFiles().Files(), (QStringList{files[4], files[3], files[2], files[1]}));
    ASSERT_TRUE(App->OpenDocumentFile(files[2]));
    Stop();
    Start();
    // Opening a file already listed moves it to the front without a duplicate: the order 5, 4, 3,
    // 2 becomes 3, 5, 4, 2.
    EXPECT_EQ(App->RecentFiles().Files(), (QStringList{files[2], files[4], files[3], files[1]}));
}

} // namespace
} // namespace pelloria::test
