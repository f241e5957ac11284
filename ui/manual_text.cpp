#include "ui/manual_text.h"

namespace kotena {

QString manual_text() {
    return QStringLiteral(
        "成績処理システム\n"
        "　自分の位置が『コテナ』 Ver.4.00\n");
}

}  // namespace kotena
