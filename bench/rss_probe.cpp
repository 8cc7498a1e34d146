// SPDX-License-Identifier: MIT
// Pelvoro as it starts, then the letters of PELVORO_PROBE_INPUT typed into its input line once
// the main window has drawn its first frame; once the lists are drawn it prints its peak RSS
// (VmHWM, in KiB) on stdout and quits. scripts/bench-rss.sh runs it under each kept setting.
// Run it in a folder that holds SupportFile_CJ3.txt, as the program itself.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <fstream>
#include <string>

int PelvoroMain(int argc, char* argv[]);

namespace
{

void PrintPeakRss()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class TypeAfterFirstPaint : public QObject
{
public:
    TypeAfterFirstPaint() : QObject(QCoreApplication::instance())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() &&
            watched->objectName() == QLatin1String("CJmainscreen")) {
            QCoreApplication::instance()->removeEventFilter(this);
            auto* window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, window, [window] { Type(window); });
        }
        return false;
    }

private:
    static void Type(QWidget* window)
    {
        auto* input = window->findChild<QLineEdit*>(QStringLiteral("edtInput"));
        for (const QChar c : qEnvironmentVariable("PELVORO_PROBE_INPUT", QStringLiteral("A")))
            input->setText(input->text() + c);
        // Past the lists' refresh timers, and the paints they ask for.
        QTimer::singleShot(500, window, [] {
            PrintPeakRss();
            QCoreApplication::quit();
        });
    }
};

void TypeOnceTheMainWindowIsDrawn()
{
    new TypeAfterFirstPaint;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(TypeOnceTheMainWindowIsDrawn)

int main(int argc, char* argv[])
{
    return PelvoroMain(argc, argv);
}
