// Where the programs find the files they load at run time (a renderer opened
// with dlopen, a helper program). Those live in one module folder whose place
// relative to the installed programs is fixed at build time, so an installed
// copy works wherever its prefix is; a program run from its build folder
// finds them beside itself.
#pragma once

#include <string>

namespace kotena {

// The module folder relative to the folder of the installed programs, such
// as "../lib/kotena".
const char* installed_module_folder();

// The running program's file (through /proc/self/exe); empty when unknown.
std::string running_program_file();

// The full name of the module `name` for the program file `program_file`:
// in the installed module folder when it is there, else beside the program
// when it is there; an empty string when it is in neither.
std::string find_program_module(const std::string& program_file, const std::string& name);

}  // namespace kotena
