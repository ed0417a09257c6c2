/*
 * Hands the arguments after the program's name to the report command and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "report/command_line.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return zvk::report::RunReportCommand(args, std::cout, std::cerr);
}
