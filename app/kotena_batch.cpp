// kotena-batch: the window's processing and output without a window.
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/batch_options.h"
#include "data/processing.h"
#include "data/score_file_opening.h"
#include "data/store_dump.h"
#include "platform/cp932.h"
#include "platform/file_ops.h"

using namespace kotena;

namespace {

bool make_folders(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/') {
            const std::string part = path.substr(0, i);
            if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
        }
    return true;
}

}  // namespace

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

    const std::string out = options.out_dir.empty() ? folder_of(options.score_file) : options.out_dir;
    const Score_file_opening opened = open_score_file(options.score_file, Folder_rule::stay);
    switch (opened.outcome) {
        case Score_file_opening::Outcome::score_file:
            break;
        case Score_file_opening::Outcome::not_a_score_file:
            std::cerr << "kotena-batch: " << options.score_file << ": コテナのデータではない\n";
            return 2;
        case Score_file_opening::Outcome::cannot_enter_folder:
        case Score_file_opening::Outcome::cannot_read:
            std::cerr << "kotena-batch: " << options.score_file << ": " << std::strerror(opened.error) << "\n";
            return 2;
    }
    if (!make_folders(out)) {
        std::cerr << "kotena-batch: 出力フォルダを作成できない: " << out << "\n";
        return 4;
    }
    const std::string log_path = join_path(out, "Error.txt");
    move_to_trash(log_path);

    auto store = allocate_store();
    store->settings = options.settings;
    Error_log log(log_path);
    switch (process_score_file(*store, score_file_at(options.score_file), log)) {
        case Process_result::cannot_open:
            std::cerr << "kotena-batch: " << options.score_file << ": データファイルを開くことができない。\n";
            return 2;
        case Process_result::faults:
            for (const std::string& entry : log.entries()) std::cerr << cp932_to_utf8(entry) << "\n";
            std::cerr << "kotena-batch: ERROR.TXT に記録されている。 (" << log_path << ")\n";
            return 1;
        case Process_result::processed:
            break;
    }
    if (options.dump) dump_store(*store, std::cout);
    return write_batch_reports(*store, options, out, std::cerr);
}
