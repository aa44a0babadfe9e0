// SPDX-License-Identifier: MIT
#include "ScratchDirFixture.h"
#include "modules/ModuleInterface.h"

#include <QFile>
#include <QProcess>

#include <ostream>
#include <string>

using pelloria::MODULE_INTERFACE_VERSION;
using pelloria::test::ScratchDirFixture;

namespace {

// Checks that the program refuses a module built for another interface version, or one that states
// none, before it writes anything. Each case copies the runner into a scratch directory, puts a
// fake module beside it under a real module's name, and starts it with an option that needs that
// module. The test then compares the exit status, the error line and the directory's contents. The
// copy matters: the runner looks beside itself first, so the fake is found and the built program's
// own directory stays untouched.
struct ModuleCase {
    const char* Module;
    // The fake module put beside the runner under the module's name.
    const char* Fake;
    // Added after the options common to all cases; it has to hold the option that makes the runner
    // load Module.
    QStringList Args;
    // The error line without the program's name in front and the newline behind, which the test
    // adds.
    std::string Err;
};

// GoogleTest finds this by the argument's type and shows, for example, "fake-none.so as
// pelloria-png.so" for a failed case instead of the struct's bytes.
void PrintTo(const ModuleCase& c, std::ostream* out)
{
    *out << c.Fake << " as " << c.Module << ".so";
}

const std::string NEEDS = "this program needs " + std::to_string(MODULE_INTERFACE_VERSION);

// The runner with a module of another build beside it, where it looks first.
class ModuleTest : public ScratchDirFixture, public ::testing::WithParamInterface<ModuleCase> {};

TEST_P(ModuleTest, AModuleOfAnotherBuildIsRefusedBeforeTheRun)
{
    const ModuleCase& c = GetParam();
    const QString program = Dir.filePath("pelloria-sim");
    ASSERT_TRUE(QFile::copy(PELLORIA_SIM_PATH, program));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELLORIA_FAKE_MODULES "/") + c.Fake,
                            Dir.filePath(QString(c.Module) + ".so")));

    QProcess process;
    // The relative h.csv and the outputs in Args would land here, where the check of the entries
    // sees them.
    process.setWorkingDirectory(Dir.path());
    process.start(program,
                  QStringList{"--steps", "20", "--clock-start", "1", "--csv", "h.csv"} + c.Args);
    ASSERT_TRUE(process.waitForFinished(30000));
    // The exit code means something only after a normal exit, so a crash has to be told apart
    // first.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_EQ(process.readAllStandardError().toStdString(), "pelloria-sim: " + c.Err + "\n");
    // Nothing was written, not even a temporary file.
    EXPECT_EQ(Entries(), (QStringList{QString(c.Module) + ".so", "pelloria-sim"}));
}

// Each module is tried with both fakes. The other version is MODULE_INTERFACE_VERSION + 1, so the
// expected text follows when the constant is raised.
INSTANTIATE_TEST_SUITE_P(
    Modules, ModuleTest,
    ::testing::Values(
        ModuleCase{"pelloria-charts",
                   "fake-other.so",
                   {"--plot", "p.png"},
                   "--plot: the module pelloria-charts.so is version " +
                       std::to_string(MODULE_INTERFACE_VERSION + 1) + ", " + NEEDS},
        ModuleCase{"pelloria-charts",
                   "fake-none.so",
                   {"--phase-plot", "q.svg"},
                   "--phase-plot: the module pelloria-charts.so has no interface version, " +
                       NEEDS + "; it is from another build of pelloria-sim"},
        ModuleCase{"pelloria-movie",
                   "fake-other.so",
                   {"--video", "v.gif"},
                   "--video: the module pelloria-movie.so is version " +
                       std::to_string(MODULE_INTERFACE_VERSION + 1) + ", " + NEEDS},
        ModuleCase{"pelloria-movie",
                   "fake-none.so",
                   {"--video", "v.mp4"},
                   "--video: the module pelloria-movie.so has no interface version, " + NEEDS +
                       "; it is from another build of pelloria-sim"},
        ModuleCase{"pelloria-png",
                   "fake-other.so",
                   {"--png", "p.png"},
                   "--png: the module pelloria-png.so is version " +
                       std::to_string(MODULE_INTERFACE_VERSION + 1) + ", " + NEEDS},
        ModuleCase{"pelloria-png",
                   "fake-none.so",
                   {"--frames", "f"},
                   "--frames: the module pelloria-png.so has no interface version, " + NEEDS +
                       "; it is from another build of pelloria-sim"}));

} // namespace
