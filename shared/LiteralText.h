#pragma once
// A string literal as a template argument, so that a one-line named class can
// hand its component name or caption to a shared template base:
//   class TfmX final : public Base<"fmX"> { using Base::Base; };
#include <QString>

#include <algorithm>
#include <cstddef>

template <std::size_t N>
struct LiteralText {
    constexpr LiteralText(const char (&text)[N]) { std::copy_n(text, N, chars); }
    QString ToString() const { return QString::fromUtf8(chars, N - 1); }
    char chars[N];
};
