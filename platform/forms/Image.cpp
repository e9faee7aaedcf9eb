/*
 * Loads a picture into a local pixmap and hands it to the label only on success; a failure clears
 * the label, so HasPicture then answers false.
 */
#include "platform/forms/Image.h"


#include <QPixmap>

namespace forms {

Image::Image(QWidget* parent, const QString& name) : WithMouseEvents<QLabel>(parent)
{
    setObjectName(name);
    setScaledContents(true);
    setAlignment(Qt::AlignCenter);
    // Mouse moves arrive even while no button is held.
    setMouseTracking(true);
}

bool Image::LoadFromFile(const QString& path)
{
    QPixmap picture;
    if (path.isEmpty() || !picture.load(path)) {
        clear();
        return false;
    }
    setPixmap(picture);
    return true;
}

bool Image::HasPicture() const { return !pixmap().isNull(); }

} // namespace forms
