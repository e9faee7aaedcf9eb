#pragma once
// The pass that stores the images of a PDF written by QPdfWriter as JPEG at a
// quality of our choosing (Qt picks its own). Internal to the PDF output.
#include <QByteArray>
#include <QImage>

class QIODevice;
#include <vector>

namespace report {

// Rewrites each 8-bit DeviceRGB or DeviceGray image of the PDF as a baseline
// JPEG at quality (EncodeJpeg): /Filter /DCTDecode, its colour space, its
// /Length (direct or the length object it refers to), then the
// cross-reference table and startxref. Every other byte stays as it was:
// soft masks and stencil masks, 1-bit images (sharp black and white, which
// JPEG would blur), pages, fonts.
//
// drawn holds the images as they were drawn, one per image object in the
// order the writer met them (see DistinctImages); when they match the PDF's
// image objects in number and size the JPEG is made from them, so the pixels
// are compressed once. Otherwise the pixels come from the PDF's own streams.
// A PDF without images comes back unchanged. Throws text::Exception when the
// PDF's objects or cross-reference table cannot be read.
QByteArray StoreImagesAsJpeg(const QByteArray& pdf, const std::vector<QImage>& drawn, int quality);
// The same pass from one file to another, object by object: neither file is
// held in memory, only the cross-reference table and one object at a time.
// A failed write throws text::Exception with the output's error.
void StoreImagesAsJpeg(QIODevice& in, QIODevice& out, const std::vector<QImage>& drawn, int quality);

// The images in drawing order, each once: QPdfWriter writes one image
// object per image it has not seen (by QImage::cacheKey), when first drawn.
std::vector<QImage> DistinctImages(const std::vector<QImage>& inDrawingOrder);

} // namespace report
