#include "CliFixture.h"

#include <QProcess>

using namespace pelloria;
using pelloria::test::CliFixture;
using pelloria::test::Lines;

namespace {

struct ProcessResult {
    int Status;
    std::string Out;
    std::string Err;
};

ProcessResult RunProgram(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(PELLORIA_SIM_PATH), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

TEST_F(CliFixture, TheProgramExitsWithTheStatusOfTheRun)
{
    const ProcessResult good =
        RunProgram({"--steps", "3", "--clock-start", "1700000035", "--csv", "-"});
    EXPECT_EQ(good.Status, 0);
    EXPECT_EQ(good.Err, "");
    EXPECT_EQ(Lines(good.Out), (std::vector<std::string>{"step,pbowls,cbowls", "0,20,5", "1,19,5",
                                                         "2,18,5", "3,18,5"}));

    const ProcessResult bad =
        RunProgram({"--steps", "3", "--clock-start", "x", "--csv", Dir.filePath("h.csv")});
    EXPECT_EQ(bad.Status, 2);
    EXPECT_EQ(bad.Out, "");
    EXPECT_EQ(bad.Err, "pelloria-sim: --clock-start: 'x' is not a number; it accepts a whole "
                       "number from 0 to 4611686018427387903\n");
    EXPECT_TRUE(Entries().isEmpty());
}

} // namespace
