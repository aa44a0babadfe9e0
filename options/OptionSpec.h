// SPDX-License-Identifier: MIT
#pragma once

#include "options/GivenOptions.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

namespace pelloria {

// What an option's value is, so that the parsers can read it and help, manual
// pages and completion can say it and offer it.
enum class OptionValue {
    None,      // a flag
    Number,    // a whole number from Min to Max
    Setting,   // NAME=VALUE or a sweep of a setting
    Choice,    // one of Choices
    File,      // an output or input file
    Directory, // a folder
    Text,      // anything else, read by the program's own code
    Operands,  // takes no value; the arguments after it are its operands
};

// Which programs accept an option.
enum OptionProgram : std::uint8_t {
    PROGRAM_SIM = 1,
    PROGRAM_WINDOW = 2,
};

// The forms of the programs' synopses.
enum OptionForm : std::uint16_t {
    FORM_RUN = 1,
    FORM_SWEEP = 2,
    FORM_MERGE = 4,
    FORM_WINDOW = 8,
    FORM_PRINT = 16,
    FORM_PRINT_TO = 32,
    FORM_DESIGN = 64,
    FORM_FIND = 128,
    FORM_CALIBRATE = 256,
};

// A word that an option accepts and the value it stands for.
struct OptionChoice {
    std::string_view Word;
    std::int32_t Value;
};

// The field of GivenOptions that an option sets. An option with none is read by
// its program's own code.
using OptionField = std::variant<
    std::monostate, bool GivenOptions::*, std::optional<bool> GivenOptions::*,
    std::optional<std::int64_t> GivenOptions::*, std::optional<std::int32_t> GivenOptions::*,
    std::optional<std::string> GivenOptions::*, std::vector<SettingValue> GivenOptions::*>;

// The field of GivenOptions that holds the files an option reads: its value, when
// that is a file, or its operands.
using OptionInputs = std::variant<std::monostate, std::optional<std::string> GivenOptions::*,
                                  std::vector<std::string> GivenOptions::*>;

// One command-line option, or with an empty Name an operand. Help may hold several
// lines separated by '\n', and {min}, {max}, {default}, {choices} and {endings},
// which stand for the values below, and {first} and {reset}, the CBOWL values of
// the two seedings.
struct OptionSpec {
    std::string_view Name = {};
    std::string_view ValueName = {};
    OptionValue Value = OptionValue::None;
    std::string_view Help = {};
    std::uint8_t Programs = PROGRAM_SIM;
    // The synopsis forms it appears in, and those it is needed in.
    std::uint16_t Forms = 0;
    std::uint16_t Needed = 0;
    // The forms whose parts --merge joins that take it again: FORM_SWEEP for a
    // sweep's merge with --report, FORM_DESIGN for a design's, FORM_MERGE for one
    // with neither. What defines the runs, and what analyses the whole of them;
    // the rows of FORM_MERGE are taken by every merge.
    std::uint16_t Merged = 0;
    // Another spelling: "-h" for --help, "-p" for /p.
    std::string_view Alias = {};
    // For OptionValue::Number, and the sides of a size.
    std::int64_t Min = 0;
    std::int64_t Max = 0;
    // The value it has when not given: a number, which the parser fills in, or the
    // value of the choice that the world starts with.
    std::optional<std::int64_t> Default = {};
    // The default of an option that its program's own code reads, as typed.
    std::string_view DefaultText = {};
    std::span<const OptionChoice> Choices = {};
    // What a choice is, for the message that a word is not one: "an arena size".
    std::string_view ChoiceNoun = {};
    // The option that sets the field to false, and its help.
    std::string_view Negation = {};
    std::string_view NegationHelp = {};
    OptionField Field = {};
    // May be given more than once; each value counts.
    bool Repeatable = false;
    // A file option that takes '-' for standard output.
    bool StandardOutput = false;
    // A file or folder that a run writes, which no other output may share. The
    // folder of a sweep's histories is not one: the outputs are checked against it
    // and against what the sweep writes in it.
    bool Output = false;
    // The endings of the formats a picture output writes: its file's name must end
    // in one of them, in any case. None for a file of any name.
    std::span<const std::string_view> Endings = {};
    // The files the option reads. No output may name one, under any spelling, so
    // every option that reads a user's file names its field here.
    OptionInputs Reads = {};
    // The help the window shows, where the runner's does not fit it.
    std::string_view WindowHelp = {};

    bool TakesValue() const { return Value != OptionValue::None && Value != OptionValue::Operands; }
    bool IsOperand() const { return Name.empty(); }
};

} // namespace pelloria
