// SPDX-License-Identifier: MIT
#pragma once

#include "gui/practice/keyboardpicture.h"
#include "gui/practice/practicewindow.h"
#include "support/practicefixture.h"
#include "support/tablefixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <map>
#include <memory>

namespace pelvoro::test
{

// A Cangjie 3 code of each character of the small details file, as it is written there.
inline QString FirstCode(const QString& character)
{
    static const std::map<QString, QString> codes{{"人", "O"},    {"日", "A"},   {"月", "B"},
                                                  {"作", "OOS"},  {"我", "HQI"}, {"明", "AB"},
                                                  {"倉", "OIAR"}, {"晶", "AAA"}, {"頡", "GRMBC"},
                                                  {"乂", "K"},    {"乜", "PN"},  {"嘅", "RAIU"}};
    return codes.at(character);
}

// The bytes of the file at path; empty when it cannot be read.
inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes bytes to the file at path, making its folder.
inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A practice window over the small details file, its progress in a folder of its own.
class Practice
{
public:
    explicit Practice(CodeVersion version = CodeVersion::Cangjie3,
                      CharacterSet set = CharacterSet::Big5, QString progressFolder = {},
                      std::uint32_t seed = 7, bool withDetails = true)
        : details_(ParseDetails(PracticeDetails()))
    {
        PracticeOptions options;
        // Without them, as when the main window could not read its details file.
        options.details = withDetails ? DetailsForPractice{&details_, {}, {}}
                                      : DetailsForPractice{nullptr, "/nowhere/characters.tsv",
                                                           "The specified file was not found"};
        options.progressFolder = progressFolder.isEmpty() ? folder() : progressFolder;
        options.seed = seed;
        options.version = version;
        options.set = set;
        window_ = std::make_unique<PracticeWindow>(options);
    }

    QString folder() const { return QString::fromStdString((dir_.Path() / "data").string()); }
    PracticeWindow& window() { return *window_; }
    template <typename T = QLabel> T* find(const char* name)
    {
        return window_->findChild<T*>(QLatin1String(name));
    }
    QLineEdit* input() { return find<QLineEdit>("practiceInput"); }
    QString shown() { return find("charLabel")->text(); }
    KeyboardPicture* keyboard() { return find<KeyboardPicture>("keyboard"); }

    // Types keys into the input: letters and digits as they are, "\n" Enter, "\b" Backspace,
    // " " the blank. Then waits for the answers' saves, as a user reading the file later would.
    void type(const QString& keys)
    {
        typeOnly(keys);
        window_->waitForSaves();
    }
    // The same without waiting for the saves.
    void typeOnly(const QString& keys)
    {
        for (const QChar c : keys) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(input(), Qt::Key_Return);
            else if (c == QLatin1Char('\b'))
                QTest::keyClick(input(), Qt::Key_Backspace);
            else
                QTest::keyClicks(input(), QString(c));
        }
    }

    void chooseDeck(const QString& key)
    {
        auto* box = find<QComboBox>("deckBox");
        box->setCurrentIndex(box->findData(key));
    }

private:
    TempDir dir_;
    DetailsTable details_;
    std::unique_ptr<PracticeWindow> window_;
};

} // namespace pelvoro::test
