// SPDX-License-Identifier: MIT
// The window keeps its light colours under a dark desktop theme: every text keeps the contrast
// it was laid out with, and the unticked head-order box reads as unticked.
#include "gui/widgets/palette.h"
#include "gui/windowfixture.h"

#include <QCheckBox>
#include <QImage>
#include <QScopeGuard>
#include <QStyle>

using namespace pelvoro;
using namespace pelvoro::test;

namespace
{

const QColor Navy(0, 0, 128);
const QColor LightGreen(172, 255, 172);

// A dark theme's palette, as qt6ct's "darker" gives: every role far from the light one.
QPalette DarkPalette()
{
    QPalette dark;
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            dark.setColor(group, QPalette::ColorRole(role), QColor(40, 40, 48));
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText,
              QPalette::HighlightedText, QPalette::ToolTipText, QPalette::PlaceholderText})
            dark.setColor(group, role, QColor(220, 220, 220));
        dark.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
    }
    return dark;
}

// The window as it looks with the results of a search, grabbed in full.
QImage Grab(const QPalette& applicationPalette)
{
    const QPalette previous = QApplication::palette();
    QApplication::setPalette(applicationPalette);
    const auto restore = qScopeGuard([&] { QApplication::setPalette(previous); });
    Windows w(SmallTable());
    if (!w.Show())
        return {};
    w.Type("a");
    w.Refresh();
    return w.Main().grab().toImage();
}

} // namespace

class TestPalette : public QObject
{
    Q_OBJECT

private slots:
    // A steady caret, so that two grabs can be compared.
    void initTestCase() { QApplication::setCursorFlashTime(0); }

    void effectiveColoursAreTheLightOnes()
    {
        const QPalette previous = QApplication::palette();
        QApplication::setPalette(DarkPalette());
        const auto restore = qScopeGuard([&] { QApplication::setPalette(previous); });
        Windows w(SmallTable());
        QVERIFY(w.Show());
        const QPalette light = LightPalette();
        const QColor buttonFace = light.color(QPalette::Button);

        // The footer: navy on button face, in its panel of button face.
        ClickLabel* footer = w.Label("txtFooter");
        QVERIFY(footer);
        QCOMPARE(footer->textColour(), Navy);
        QVERIFY(footer->isOpaque());
        QCOMPARE(footer->palette().color(footer->backgroundRole()), buttonFace);
        QWidget* panel = w.Find("Panel1");
        QCOMPARE(panel->palette().color(panel->backgroundRole()), buttonFace);
        QCOMPARE(w.Main().palette().color(w.Main().backgroundRole()), buttonFace);

        // The number labels beside the sliders: window text on button face.
        for (const char* name : {"txtStart", "txtEnd"}) {
            ClickLabel* number = w.Label(name);
            QCOMPARE(number->textColour(), light.color(QPalette::WindowText));
            QCOMPARE(number->palette().color(number->backgroundRole()), buttonFace);
        }

        // The head-order box: navy on light green, its box drawn from the light roles.
        auto* box = w.Find<QCheckBox>("cbHeadOrder");
        QVERIFY(box);
        QVERIFY(!box->isChecked());
        const QPalette p = box->palette();
        QCOMPARE(p.color(QPalette::WindowText), Navy);
        QCOMPARE(p.color(box->backgroundRole()), LightGreen);
        for (const QPalette::ColorRole role :
             {QPalette::Base, QPalette::Text, QPalette::Button, QPalette::ButtonText,
              QPalette::Highlight, QPalette::HighlightedText, QPalette::Light, QPalette::Dark,
              QPalette::Mid, QPalette::Shadow})
            QCOMPARE(p.color(role), light.color(role));

        // The enlarged view, a window of its own: window text on button face.
        TShowSelectChar& view = w.Enlarged();
        QCOMPARE(view.palette().color(view.backgroundRole()), buttonFace);
        auto* enlarged = view.findChild<ClickLabel*>(QStringLiteral("txt"));
        QVERIFY(enlarged);
        QCOMPARE(enlarged->textColour(), light.color(QPalette::WindowText));
    }

    void darkThemeDrawsTheSameWindow()
    {
        const QImage standard = Grab(QApplication::palette());
        const QImage dark = Grab(DarkPalette());
        QVERIFY(!standard.isNull());
        QCOMPARE(dark.size(), standard.size());
        if (dark != standard) {
            int differing = 0;
            for (int y = 0; y < dark.height(); ++y)
                for (int x = 0; x < dark.width(); ++x)
                    differing += dark.pixel(x, y) != standard.pixel(x, y);
            QFAIL(qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
        }
    }

    // The colours the window was laid out with are the toolkit's own light ones.
    void lightPaletteIsTheStandardLightOne()
    {
        QApplication::setStyle(QStringLiteral("Fusion"));
        const QPalette standard = QApplication::style()->standardPalette();
        const QPalette light = LightPalette();
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const QColor ours = light.color(group, QPalette::ColorRole(role));
                const QColor theirs = standard.color(group, QPalette::ColorRole(role));
                // As drawn: eight bits a channel.
                QVERIFY2(
                    ours.rgba() == theirs.rgba(),
                    qPrintable(QStringLiteral("group %1 role %2: %3, standard %4")
                                   .arg(group)
                                   .arg(role)
                                   .arg(ours.name(QColor::HexArgb), theirs.name(QColor::HexArgb))));
            }
    }
};

QTEST_MAIN(TestPalette)
#include "palette_test.moc"
