#pragma once
// TAboutBox: the About box of the programs. Its logo and the maker's notice
// lines are the installation's: the [Product] section of loans.ini names the
// logo file (`logo`, default "logo.jpg" in the installation folder) and gives
// `notice1` to `notice5`. Without a logo file the box shows no picture.
#include "platform/forms/Form.h"

class QFrame;
class QLabel;
namespace forms { class Button; }

class TAboutBox : public forms::Form {
    Q_OBJECT
public:
    explicit TAboutBox(forms::Application& app, QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Notice[5] = {};
    forms::Button* OKButton = nullptr;
};
