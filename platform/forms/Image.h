#pragma once
// A picture, stretched (and kept centred) to fill its control. No file, or
// one that does not load, shows no picture.
#include "platform/forms/MouseEvents.h"

#include <QLabel>

namespace forms {

class Image : public WithMouseEvents<QLabel> {
    Q_OBJECT
public:
    Image(QWidget* parent, const QString& name);

    // False when the file is missing or unreadable; the control then shows nothing.
    bool LoadFromFile(const QString& path);
    bool HasPicture() const;
    void SetStretch(bool stretch) { setScaledContents(stretch); }
};

} // namespace forms
