// SPDX-License-Identifier: MIT
#include "SweepManifest.h"

#include "CliError.h"
#include "InputFile.h"
#include "OptionTable.h"
#include "OutputFile.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace pelloria {

namespace {

// No frame becomes JSON null instead of a left-out key, so Matches can compare it like the other
// values. Leaving the frame out and naming one therefore count as different sweeps.
QJsonValue FrameName(const std::optional<std::int32_t>& frame)
{
    if (!frame) {
        return QJsonValue::Null;
    }
    return QString::fromUtf8(OptionTable::FrameWord(*frame));
}

// FNV-1a, 64 bits: stable across machines and versions, which std::hash is not.
std::string Hash(const QByteArray& bytes)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char byte : bytes) {
        // The cast matters where char is signed: a byte from 0x80 up would be sign-extended, flip
        // the upper bits too and give another hash than on a machine with unsigned char.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ULL;
    }
    // Sixteen hex digits and the terminating null; the zero padding below keeps the length fixed,
    // so a hash of 255 reads 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// A string_view need not end in a null, so its length is passed along.
QString Name(std::string_view name)
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// What makes a design's rows: a built-in design's spec, or a file design's values.
QJsonObject DesignDefinition(const Design& design)
{
    // Indexed by the number of spec.Method, so the words must stay in the order of DesignMethod's
    // enumerators. They enter the fingerprint: rewording one makes existing folders and parts of
    // such a design count as another sweep.
    static const char* const Methods[] = {"lhs", "sobol", "morris", "file"};
    const DesignSpec& spec = design.Spec;
    QJsonArray vary;
    for (const VariedSetting& varied : spec.Vary) {
        vary.append(
            QJsonObject{{"setting", Name(varied.Name)}, {"lo", varied.Lo}, {"hi", varied.Hi}});
    }
    QJsonObject definition{{"method", Methods[static_cast<int>(spec.Method)]}, {"vary", vary}};
    // A file design has no recipe to repeat, so its values are stored row by row. JSON arrays
    // compare in order, which makes the same rows in another order a different design.
    if (spec.Method == DesignMethod::File) {
        QJsonArray rows;
        for (const std::vector<std::int32_t>& values : design.Values) {
            QJsonArray row;
            for (const std::int32_t value : values) {
                row.append(value);
            }
            rows.append(row);
        }
        definition.insert("rows", rows);
        return definition;
    }
    definition.insert("samples", static_cast<qint64>(spec.Samples));
    definition.insert("levels", spec.Levels);
    // Kept as decimal text, so a large seed stays exact; a JSON number held as a double is exact
    // only up to 2^53.
    definition.insert("seed", QString::number(spec.Seed));
    definition.insert("second_order", spec.SecondOrder);
    return definition;
}

// The text of one value for a message. QJsonDocument takes an array or an object at its top, so
// the value is wrapped in an array and the brackets are cut off: [500] becomes 500. A key absent
// from the other manifest prints as null.
std::string ValueText(const QJsonValue& value)
{
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2).toStdString();
}

} // namespace

// Builds the definition that Matches compares and hashes it. QJsonObject keeps its keys sorted, so
// the order in which settings were given does not matter, while the order of axes and of their
// values does, as they sit in arrays.
SweepManifest::SweepManifest(const SweepPlan& plan, std::string version)
    : Version(std::move(version))
{
    const RunConfig& base = plan.Base();
    QJsonObject settings;
    for (const SettingValue& setting : base.Settings) {
        settings.insert(QString::fromUtf8(setting.Setting->Name.data(),
                                          static_cast<qsizetype>(setting.Setting->Name.size())),
                        setting.Value);
    }
    QJsonArray sweeps;
    // A design's runs are described under "design" below, so its "sweeps" stays an empty array.
    for (const SweepAxis& axis :
         plan.DesignOf() != nullptr ? std::vector<SweepAxis>{} : plan.Axes()) {
        QJsonArray values;
        for (const std::int32_t value : axis.Values) {
            values.append(value);
        }
        sweeps.append(QJsonObject{
            {"setting", QString::fromUtf8(axis.Setting->Name.data(),
                                          static_cast<qsizetype>(axis.Setting->Name.size()))},
            {"values", values}});
    }
    Definition = QJsonObject{{"settings", settings},
                             {"sweeps", sweeps},
                             {"runs", static_cast<qint64>(plan.Replicates())},
                             {"steps", static_cast<qint64>(base.Steps)},
                             {"clock_start", static_cast<qint64>(base.ClockStart)},
                             {"frame", FrameName(base.FrameSize)}};
    if (plan.DesignOf() != nullptr) {
        Definition.insert("design", DesignDefinition(*plan.DesignOf()));
    }
    // Has to come after the design is inserted, or two designs with equal settings would share a
    // fingerprint. Any change to the keys or to how a value is written changes the hash.
    DefinitionHash = Hash(QJsonDocument(Definition).toJson(QJsonDocument::Compact));
}

std::string SweepManifest::Text() const
{
    const QJsonObject manifest{{"program", "pelloria-sim"},
                               {"version", QString::fromStdString(Version)},
                               {"fingerprint", QString::fromStdString(DefinitionHash)},
                               {"definition", Definition}};
    return QJsonDocument(manifest).toJson(QJsonDocument::Indented).toStdString();
}

// A missing manifest is written; one that Matches accepts is left alone; one of the same
// definition but another version is replaced when not resuming. Every other case throws before
// anything is written.
bool SweepManifest::Claim(const std::string& dir, bool resume) const
{
    const std::string path = (std::filesystem::path(dir) / FILE_NAME).string();
    bool sameSweep = false;
    InputFile file(path);
    if (file.Status() != InputFile::State::Missing) {
        // A file that exists but cannot be opened may belong to another sweep, so it is refused
        // and not overwritten as if it were missing.
        if (file.Status() != InputFile::State::Open) {
            throw CliError("--csv-dir: cannot read '" + path + "': " + file.Problem() +
                           "; use another directory");
        }
        QByteArray existing;
        try {
            char chunk[65536];
            while (const std::size_t got = file.Read(chunk, sizeof chunk)) {
                existing.append(chunk, static_cast<qsizetype>(got));
                // Checked after each chunk, so a huge file is given up soon after LARGEST instead
                // of being read whole. The CliError passes the handler below, since it is not a
                // std::system_error.
                if (existing.size() > LARGEST) {
                    throw CliError("--csv-dir: '" + path +
                                   "' is larger than a sweep manifest; use another directory");
                }
            }
        } catch (const std::system_error& error) {
            throw CliError("--csv-dir: cannot read '" + path + "': " + error.code().message());
        }
        sameSweep = Matches(existing, dir, path, resume);
    }
    if (!sameSweep) {
        OutputFile manifest("--csv-dir", path);
        manifest.Open();
        manifest.Write(Text());
        manifest.Commit();
    }
    // Also false when the definition matched but the version did not: the manifest is now this
    // version's, and the histories in the folder are not to be reused.
    return sameSweep;
}

bool SweepManifest::Matches(const QByteArray& existing, const std::string& dir,
                            const std::string& path, bool resume) const
{
    // Text that does not parse gives a null document, whose object is empty, so broken JSON, an
    // empty file and JSON without a definition all end in the refusal below.
    const QJsonObject manifest = QJsonDocument::fromJson(existing).object();
    const QJsonObject definition = manifest.value("definition").toObject();
    if (definition.isEmpty()) {
        throw CliError("--csv-dir: '" + path + "' is not a sweep manifest; use another directory");
    }
    // The first differing key, in sorted order, is the one reported, e.g. "runs 5 there, 10 here".
    // A key absent there is undefined, which equals no value here, so it is refused too.
    for (auto it = Definition.begin(); it != Definition.end(); ++it) {
        if (definition.value(it.key()) != it.value()) {
            throw CliError("--csv-dir: '" + dir + "' holds another sweep (" +
                           it.key().toStdString() + " " + ValueText(definition.value(it.key())) +
                           " there, " + ValueText(it.value()) + " here); use another directory");
        }
    }
    const std::string version = manifest.value("version").toString().toStdString();
    if (version == Version) {
        return true;
    }
    if (resume) {
        // The version comes from the file and goes into a one-line message, so control characters
        // such as a newline are refused first. The parameter is unsigned because a signed char
        // from 0x80 up would be negative and pass for a control character.
        if (std::any_of(version.begin(), version.end(),
                        [](const unsigned char c) { return c < 0x20 || c == 0x7f; })) {
            throw CliError("--csv-dir: '" + path +
                           "' is not a sweep manifest; use another directory");
        }
        throw CliError("--resume: '" + dir + "' was written by pelloria-sim " + version + ", not " +
                       Version + "; run the sweep again without --resume");
    }
    return false;
}

} // namespace pelloria
