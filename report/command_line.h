#pragma once
// zvkreport's command line: "zvkreport [-o FILE] LOG" reads the log, the
// notes and the training history beside it and writes the page, by default
// beside the log as its base name and ".html".
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "report/report_page.h"

namespace zvk::report {

// The page's sources for a log: the log scored, the notes file and the
// training history of its base name (in whatever case the names have).
// A log that cannot be read is an IoError; a companion that cannot be read
// is a notice on the page.
ReportSources ReadSources(const std::filesystem::path& log);

// The page written durably to the file: a symbolic link there is refused,
// never followed or replaced, and so is a file the page was made from.
void WritePage(const std::filesystem::path& page, const std::string& html,
               const std::vector<std::filesystem::path>& sources = {});

// Runs the command with its arguments (without the program's name): help
// and version to out, messages to err; the exit code.
int RunReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zvk::report
