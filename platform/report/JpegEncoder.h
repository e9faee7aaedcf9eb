#pragma once
// Baseline JPEG encoding over libjpeg, for the images of the PDF output.
#include <QByteArray>
#include <QImage>

namespace report {

// The image as a baseline JPEG with libjpeg's standard quantisation tables
// scaled for quality (1 to 100). An image whose pixels are all grey is
// written with one component, any other with three (YCbCr from RGB); alpha
// is dropped, the PDF carries it apart. Throws text::Exception when the image
// is null or libjpeg fails.
QByteArray EncodeJpeg(const QImage& image, int quality);

// Whether EncodeJpeg writes the image with one component.
bool JpegIsGrey(const QImage& image);

} // namespace report
