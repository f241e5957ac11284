// The analysis CSV files read back as a spreadsheet reads them: every record
// whole, with the columns its header names.
#include <random>
#include <string>
#include <vector>

#include "reports/reports.h"
#include "test_support.h"

namespace kotena {
namespace {

using test::sj;
using test::sj_lines;

struct Field {
    std::string text;
    bool quoted;
};
using Record = std::vector<Field>;

// Records of CSV text: fields split at commas outside quotes, a doubled quote
// inside quotes read as one, every record ended by CR LF. A record that breaks
// those rules fails the test.
std::vector<Record> read_csv(const std::string& bytes) {
    std::vector<Record> records;
    size_t i = 0;
    while (i < bytes.size()) {
        Record record;
        for (;;) {
            Field field{"", false};
            if (i < bytes.size() && bytes[i] == '"') {
                field.quoted = true;
                for (++i;; ++i) {
                    if (i >= bytes.size()) {
                        ADD_FAILURE() << "a quote left open";
                        return records;
                    }
                    if (bytes[i] != '"') {
                        field.text += bytes[i];
                    } else if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
                        field.text += '"';
                        ++i;
                    } else {
                        ++i;
                        break;
                    }
                }
            } else {
                while (i < bytes.size() && bytes[i] != ',' && bytes[i] != '\r' && bytes[i] != '\n')
                    field.text += bytes[i++];
            }
            record.push_back(field);
            if (i < bytes.size() && bytes[i] == ',') {
                ++i;
                continue;
            }
            if (bytes.compare(i, 2, "\r\n") != 0) {
                ADD_FAILURE() << "a record not ended by CR LF at byte " << i;
                return records;
            }
            i += 2;
            break;
        }
        records.push_back(record);
    }
    return records;
}

// Quotes and commas in the exam name and quotes in the names, over random
// files in both modes: as many records as groups and columns, or as
// students; each as wide as its header; texts back as stored, numbers bare.
TEST(analysis_csv_test, every_record_reads_back_whole) {
    std::mt19937 random(2028);
    for (int run = 0; run < 12; ++run) {
        std::string file = test::random_score_file(random);
        // A quote in every name, after the attendance number's comma.
        for (size_t at = file.find("\n$,"); at != std::string::npos; at = file.find("\n$,", at + 1)) {
            const size_t name = file.find(',', file.find(',', at + 3) + 1) + 1;
            file.insert(name, "\"");
        }
        const Run_settings settings = test::settings_with("期末\"特別\",1", "２年", 15, 7);
        const auto store = test::processed_store(file, settings);
        for (const Cohort_mode mode : {Cohort_mode::grade, Cohort_mode::track}) {
            const std::array<Report_file, 2> files = render_analysis(*store, mode);
            EXPECT_EQ(files[0].name, "分析CSV.csv");
            EXPECT_EQ(files[1].name, "個票CSV.csv");
            const size_t subjects = static_cast<size_t>(store->subject_count);

            const std::vector<Record> analysis = read_csv(files[0].bytes);
            ASSERT_EQ(analysis.size(), 1 + (static_cast<size_t>(store->class_count) + 1) * (subjects + 1));
            for (const Record& record : analysis) {
                ASSERT_EQ(record.size(), 31u);
                if (&record == &analysis.front()) continue;
                EXPECT_EQ(record[1].text, sj("期末\"特別\",1"));
                EXPECT_TRUE(record[1].quoted && record[2].quoted && record[3].quoted);
                EXPECT_FALSE(record[5].quoted);  // the takers, a number
            }

            const std::vector<Record> slips = read_csv(files[1].bytes);
            ASSERT_EQ(slips.size(), 1 + static_cast<size_t>(store->student_count));
            EXPECT_EQ(slips[0][4].text, sj("氏名"));
            for (size_t i = 1; i < slips.size(); ++i) {
                ASSERT_EQ(slips[i].size(), 5 + 8 * subjects + 6);
                const Kojin_data& st = store->students[i];
                EXPECT_EQ(slips[i][3].text, std::to_string(st.number));
                EXPECT_EQ(slips[i][4].text, st.name);
                EXPECT_EQ(slips[i][4].text.front(), '"');
                for (size_t s = 0; s < subjects; ++s) {
                    const Field& score = slips[i][5 + 8 * s + 1];
                    // A score is a bare number; 欠席 and 未受験 are quoted words.
                    EXPECT_EQ(score.quoted, st.scores[s] == NO_SCORE);
                    if (!score.quoted) {
                        EXPECT_EQ(score.text, std::to_string(st.scores[s]));
                    }
                }
            }
        }
    }
}

TEST(analysis_csv_test, a_file_of_one_class_and_one_subject) {
    const auto store = test::processed_store(sj_lines({"F,KOTENA", "#,組,番,氏名,国", "$,1,1,甲,80", "$,1,2,乙,60"}));
    const std::array<Report_file, 2> files = render_analysis(*store, Cohort_mode::grade);
    const std::string labels = sj(
        "\"0～9\",\"10～19\",\"20～29\",\"30～39\",\"40～49\",\"50～59\",\"60～69\",\"70～79\",\"80～89\",\"90～100\"");
    const std::string average_labels =
        sj("\"0～9.99\",\"10～19.99\",\"20～29.99\",\"30～39.99\",\"40～49.99\",\"50～59.99\",\"60～69.99\","
           "\"70～79.99\",\"80～89.99\",\"90～\"");
    const std::string head = sj("\"１年\",\"前期中間試験\",");
    // Mean 70, deviation 10: 80 is 60.0, 60 is 40.0.
    EXPECT_TRUE(test::same_bytes(
        sj("\"学年\",\"試験名\",\"集団\",\"科目\",\"満点\",\"受験者数\",\"平均点\",\"標準偏差\",\"最高点\",\"最低点\","
           "\"中央値\",\"階級1\",\"階級2\",\"階級3\",\"階級4\",\"階級5\",\"階級6\",\"階級7\",\"階級8\",\"階級9\","
           "\"階級10\",\"度数1\",\"度数2\",\"度数3\",\"度数4\",\"度数5\",\"度数6\",\"度数7\",\"度数8\",\"度数9\","
           "\"度数10\"\r\n") +
            head + sj("\"学年\",\"国\",100,2,70,10,80,60,70,") + labels + ",0,0,0,0,0,0,1,0,1,0\r\n" + head +
            sj("\"学年\",\"総合\",,2,70,10,80,60,70,") + average_labels + ",0,0,0,0,0,0,1,0,1,0\r\n" + head +
            sj("\"１組\",\"国\",100,2,70,10,80,60,70,") + labels + ",0,0,0,0,0,0,1,0,1,0\r\n" + head +
            sj("\"１組\",\"総合\",,2,70,10,80,60,70,") + average_labels + ",0,0,0,0,0,0,1,0,1,0\r\n",
        files[0].bytes));
    EXPECT_TRUE(test::same_bytes(
        sj("\"学年\",\"試験名\",\"組\",\"番\",\"氏名\",\"科目1\",\"得点1\",\"満点1\",\"学級平均1\",\"学年平均1\","
           "\"組順位1\",\"学年順位1\",\"偏差値1\",\"総合平均点\",\"総合学級平均\",\"総合学年平均\",\"総合組順位\","
           "\"総合学年順位\",\"総合偏差値\"\r\n") +
            head + sj("\"１\",1,\"甲\",\"国\",80,100,70,70,1,1,60.0,80,70,70,1,1,60.0\r\n") + head +
            sj("\"１\",2,\"乙\",\"国\",60,100,70,70,2,2,40.0,60,70,70,2,2,40.0\r\n"),
        files[1].bytes));
}

}  // namespace
}  // namespace kotena
