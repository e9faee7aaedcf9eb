#pragma once
// TAboutBox: the About box of the programs. Its logo and the maker's notice
// lines are the installation's: the [Product] section of loans.ini names the
// logo file (`logo`, default "logo.jpg" in the installation folder) and gives
// `notice1` to `notice5`. Without a logo file the box shows no picture.
#include "platform/forms/Form.h"

class QLabel;
namespace forms { class Button; class Image; class Panel; }

class TAboutBox : public forms::Form {
    Q_OBJECT
public:
    // VERSIONLINE: the program's own ("Version 1.5.0.0" in Brevanta).
    explicit TAboutBox(forms::Application& app, QWidget* parent = nullptr,
                       const QString& versionLine = QStringLiteral("Version 2.9.0.0"));

    forms::Panel* Panel1 = nullptr;
    forms::Image* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Notice[5] = {};
    forms::Button* OKButton = nullptr;
};
