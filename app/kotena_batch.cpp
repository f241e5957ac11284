// kotena-batch: the window's processing and output without a window.
#include <iostream>
#include <string>
#include <vector>

#include "app/batch_options.h"
#include "app/batch_run.h"
#include "platform/cp932.h"

using namespace kotena;

int main(int argc, char** argv) {
    if (!cp932_available()) {
        std::cerr << "kotena-batch: iconv cannot convert between UTF-8 and CP932 (Shift-JIS) on this system\n";
        return 2;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    Batch_options options;
    std::string problem;
    switch (parse_batch_options(args, options, problem)) {
        case Parse_outcome::help:
            std::cout << batch_usage();
            return 0;
        case Parse_outcome::bad_usage:
            std::cerr << "kotena-batch: " << problem << "\n" << batch_usage();
            return 3;
        case Parse_outcome::run:
            break;
    }

    return run_batch(options, std::cout, std::cerr);
}
