// Keeps a text box to what the store can hold: text with a CP932 form of at
// most a given number of bytes. Anything else cannot be typed or pasted.
#pragma once

#include <QValidator>

namespace kotena {

class Cp932_validator : public QValidator {
    Q_OBJECT
public:
    Cp932_validator(int max_bytes, QObject* parent);
    State validate(QString& input, int& pos) const override;

signals:
    // Text was refused because a character has no CP932 form (not for
    // length), so that the box can say why nothing appeared.
    void unencodable() const;

private:
    int max_bytes_;
};

}  // namespace kotena
