// SPDX-License-Identifier: MIT
#pragma once

#include "options/OptionSpec.h"
#include "options/OptionSynopsis.h"

#include <string>
#include <string_view>

namespace pelloria {

// Builds a manual page in the man(7) macro language. Every hyphen is written as
// "\-", which prints as the character a user types and never breaks a line, so
// that options and names stay whole and can be copied.
class ManPage {
public:
    // Starts the page with its title and its NAME line.
    ManPage(std::string_view name, std::string_view summary, std::string_view version);

    void Section(std::string_view title);
    void Paragraph(std::string_view text);
    // The synopsis of each form of calling the program, from the option table.
    void Synopses(OptionProgram program);
    // A tagged paragraph: the tag is roff, the body is prose made a sentence.
    void Tagged(std::string_view roffTag, std::string_view body);
    // Every option of `program`, as it reads them, with their negations.
    void Options(OptionProgram program);
    // Each exit status of `program` and when it is returned.
    void ExitStatuses(OptionProgram program);
    // The settings, their ranges and defaults, by the names --set uses.
    void Settings();
    // A described command shown as typed; '\n' continues it on the next line.
    void Example(std::string_view description, std::string_view command);
    void SeeAlso(std::string_view roffReferences);

    const std::string& Text() const { return Roff; }

    static std::string Escape(std::string_view text);
    // "--name VALUE" with the name bold and the value italic.
    static std::string OptionTag(const OptionSpec& spec);
    // Literal pieces bold, values italic.
    static std::string RoffOf(const OptionSynopsis::Unit& unit);

private:
    void Option(const OptionSpec& spec, OptionProgram program);
    void NewParagraph();
    // A line of text that cannot be read as a request.
    void Line(std::string_view roff);

    std::string Name;
    std::string Roff;
};

} // namespace pelloria
