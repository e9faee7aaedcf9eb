#pragma once
// The rules a laid-out page keeps to, checked by the layout tests of every
// report and letter: everything at least 6.35 mm inside the paper's edges,
// no two text boxes over each other, and each text whole in its box with the
// font actually used, but for free text (names, addresses, descriptions,
// comments, references, e-mail addresses, policy numbers), which may be cut
// at its own box edge. Preprinted forms keep the form's positions and are
// checked for overlap and whole texts only.
#include "platform/report/Document.h"

#include <QSizeF>
#include <QString>
#include <functional>

namespace report {

// The text's size in millimetres as PaintPage draws it.
QSizeF TextSize(const Font& font, const QString& text);

// Whether a text is free text: what its item is (Item::FreeText), carried
// on the primitive, the one kind the painter clips by.
bool IsFreeText(const Primitive& primitive);

struct PageRules {
    double edge = 6.35;        // millimetres kept free at each paper edge
    bool preprinted = false;   // a preprinted form: overlap and whole texts only
    std::function<bool(const Primitive&)> freeText = IsFreeText;
};

// One line per rule broken: "page P, item I: rule".
QStringList CheckPage(const Page& page, int pageNumber, const PageRules& rules = {});
QStringList CheckDocument(const Document& document, const PageRules& rules = {});

} // namespace report
