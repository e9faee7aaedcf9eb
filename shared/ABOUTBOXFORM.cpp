#include "shared/ABOUTBOXFORM.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QSettings>

TAboutBox::TAboutBox(forms::Application& app, QWidget* parent)
    : forms::Form(app, parent, QStringLiteral("AboutBox")) {
    SetCaption("About " + app.Title);
    setFixedSize(440, 273);

    QSettings settings(QDir(app.InstallationFolder).filePath("loans.ini"), QSettings::IniFormat);
    settings.beginGroup("Product");

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(35, 12, 369, 201);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setGeometry(8, 8, 65, 57);
    ProgramIcon->setScaledContents(true);
    const QString logo = QDir(app.InstallationFolder)
                             .filePath(settings.value("logo", "logo.jpg").toString());
    if (QFileInfo(logo).isFile()) {
        QPixmap picture(logo);
        if (!picture.isNull()) ProgramIcon->setPixmap(picture);
    }

    auto label = [this](const char* name, const QString& text, int x, int y, int width) {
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
    Version = label("Version", "Version 2.9.0.0", 88, 40, 270);
    for (int i = 0; i < 5; ++i) {
        const QString key = QString("notice%1").arg(i + 1);
        Notice[i] = label(qPrintable("Notice" + QString::number(i + 1)),
                          settings.value(key).toString(), 8, 88 + 20 * i, 353);
    }

    OKButton = new forms::Button(this, "OKButton", "OK", forms::mrOk);
    OKButton->SetDefault(true);
    OKButton->setGeometry(329, 232, 75, 25);
}
