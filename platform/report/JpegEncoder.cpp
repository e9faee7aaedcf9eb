#include "platform/report/JpegEncoder.h"

#include "platform/text/Exception.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace report {

namespace {

// libjpeg reports errors by calling error_exit, which must not return; it
// jumps back to the encoder instead of ending the program. No C++ object
// lives between setjmp and the jump, so none is skipped.
struct JpegEncoderError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JpegEncoderErrorExit(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegEncoderError*>(info->err);
    error->manager.format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

// Compresses rows of components (1 or 3 per pixel) into *out (malloc'ed by
// libjpeg). Answers false with the message in error when libjpeg fails.
bool JpegEncoderCompress(const QImage& rows, int components, int quality, unsigned char** out,
                         unsigned long* size, JpegEncoderError& error)
{
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegEncoderErrorExit;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, size);
    info.image_width = JDIMENSION(rows.width());
    info.image_height = JDIMENSION(rows.height());
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE); // baseline: tables limited to 8 bits
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rows.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

bool JpegIsGrey(const QImage& image)
{
    return image.allGray();
}

QByteArray EncodeJpeg(const QImage& image, int quality)
{
    if (image.isNull())
        throw text::Exception(QStringLiteral("An empty image cannot be written as JPEG"));
    const bool grey = JpegIsGrey(image);
    const QImage rows = image.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    JpegEncoderError error{};
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const bool done = JpegEncoderCompress(rows, grey ? 1 : 3, quality, &out, &size, error);
    QByteArray bytes;
    if (done)
        bytes = QByteArray(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    if (!done)
        throw text::Exception(QStringLiteral("The image cannot be written as JPEG: %1")
                                  .arg(QString::fromLocal8Bit(error.message)));
    return bytes;
}

} // namespace report
