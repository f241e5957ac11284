/*
 * Tests how a module is looked up from the path of a program, and how the running program finds
 * its own file. The lookup works on a made-up tree: a prefix with an installed module folder, and
 * a build folder whose modules lie beside the program. It gives the path of the module, or an
 * empty string when there is none.
 */
#include "platform/program_modules.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

namespace kotena {
namespace {

using test::Temp_dir;
using test::write_file;

TEST(program_modules_test, a_module_is_found_in_the_installed_folder_first_then_beside_the_program) {
    Temp_dir root;
    const std::string installed = root.path("prefix/bin/") + installed_module_folder();
    std::filesystem::create_directories(installed);
    std::filesystem::create_directories(root.path("build/sub"));
    write_file(root.path("prefix/bin/kotena-batch"), "");
    write_file(installed + "/both.so", "");
    // both.so lies in both places, so only the search order decides: the installed copy must win.
    write_file(root.path("prefix/bin/both.so"), "");
    write_file(installed + "/installed.so", "");
    write_file(root.path("build/kotena-batch"), "");
    write_file(root.path("build/beside.so"), "");

    struct Case {
        std::string program;
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {root.path("prefix/bin/kotena-batch"), "installed.so", installed + "/installed.so"},
        {root.path("prefix/bin/kotena-batch"), "both.so", installed + "/both.so"},
        {root.path("build/kotena-batch"), "beside.so", root.path("build/beside.so")},
        {root.path("build/kotena-batch"), "installed.so", ""},
        {root.path("prefix/bin/kotena-batch"), "missing.so", ""},
        // A folder of that name is not a module.
        {root.path("build/kotena-batch"), "sub", ""},
        {"", "beside.so", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program + " " + c.name);
        const std::string found = find_program_module(c.program, c.name);
        // An empty expected means not found. Other paths are compared in canonical form, since one
        // file can be spelled with detours or links.
        if (c.expected.empty())
            EXPECT_EQ(found, "");
        else
            EXPECT_EQ(std::filesystem::weakly_canonical(found), std::filesystem::weakly_canonical(c.expected));
    }
}

TEST(program_modules_test, the_running_program_is_this_test) {
    const std::string self = running_program_file();
    ASSERT_FALSE(self.empty());
    // equivalent compares the files themselves, so the spelling of the path does not matter.
    EXPECT_TRUE(std::filesystem::equivalent(self, "/proc/self/exe"));
}

}  // namespace
}  // namespace kotena
