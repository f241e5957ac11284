// Keeps a text box to what the store can hold: text with a CP932 form of at
// most a given number of bytes. A character without a CP932 form cannot be
// typed or pasted; of text that goes past the limit, only what fits goes in.
#pragma once

#include <QString>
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
    // Text went past the limit: a typed character was refused, or a pasted
    // text cut to the part that fits.
    void too_long() const;

private:
    int max_bytes_;
    // The text last accepted: what a change inserted is what differs from it.
    mutable QString accepted_;
};

}  // namespace kotena
