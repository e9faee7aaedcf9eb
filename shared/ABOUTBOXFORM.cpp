/*
 * Builds the about box in code, with its logo and notice lines read from loans.ini in the
 * installation folder. Missing settings do no harm: the logo falls back to a default name and a
 * notice stays blank. The version line comes from the caller.
 */
#include "shared/ABOUTBOXFORM.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Image.h"
#include "platform/forms/Panel.h"

#include <QDir>
#include <QLabel>
#include <QSettings>

TAboutBox::TAboutBox(forms::Application& app, QWidget* parent, const QString& versionLine)
    : forms::Form(app, parent, QStringLiteral("AboutBox")) {
    SetCaption("About " + app.Title);
    setFixedSize(440, 273);

    QSettings settings(QDir(app.InstallationFolder).filePath("loans.ini"), QSettings::IniFormat);
    // Stays in force for the logo and notice keys read below.
    settings.beginGroup("Product");

    Panel1 = new forms::Panel(this, "Panel1");
    Panel1->setGeometry(35, 12, 369, 201);
    Panel1->setFrameShadow(QFrame::Sunken);
    // Without this the panel would not paint the white background set in its palette.
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);

    ProgramIcon = new forms::Image(Panel1, "ProgramIcon");
    ProgramIcon->setGeometry(8, 8, 65, 57);
    ProgramIcon->SetStretch(true);
    ProgramIcon->LoadFromFile(
        QDir(app.InstallationFolder).filePath(settings.value("logo", "logo.jpg").toString()));

    auto label = [this](const QString& name, const QString& text, int x, int y, int width) {
        // The panel is the parent and deletes the label, so positions are relative to the panel.
        auto* l = new QLabel(text, Panel1);
        l->setObjectName(name);
        l->setGeometry(x, y, width, 16);
        l->setFont(QFont("MS Sans Serif", 8));
        QPalette blue = l->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        l->setPalette(blue);
        return l;
    };
    ProductName = label("ProductName", app.Title, 88, 16, 270);
    Version = label("Version", versionLine, 88, 40, 270);
    // Keys run from notice1 to notice5. The lines start at 88, 108, 128, 148 and 168, and the last
    // ends at 184, within the panel's 201 pixels.
    for (int i = 0; i < 5; ++i)
        Notice[i] = label(QString("Notice%1").arg(i + 1),
                          settings.value(QString("notice%1").arg(i + 1)).toString(), 8, 88 + 20 * i, 353);

    OKButton = new forms::Button(this, "OKButton", "OK", forms::mrOk);
    OKButton->SetDefault(true);
    OKButton->setGeometry(329, 232, 75, 25);
}
