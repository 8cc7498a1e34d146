// SPDX-License-Identifier: MIT
// The practice window's controls, their names for assistive technology and their layout.
#include "gui/accessibility/announcer.h"
#include "gui/practice/keyboardpicture.h"
#include "gui/practice/practiceedit.h"
#include "gui/practice/practicewindow.h"
#include "gui/practice/progresschart.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/scrollpage.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelvoro
{
namespace
{

// Builds the practice window's page in two steps: createControls makes the controls with their
// fonts, colours and accessible names, and layOut arranges them, so it has to run second. The
// visible controls are children of page_, which layOut finally hands to a ScrollPage. Several
// label texts and names set here are starting values that the window's draw methods replace as the
// session moves on.
const QColor Cream(255, 251, 240);
const QColor Navy(0, 0, 128);

// The accessible name is given apart from the caption, so that 練習這段文字(&T) is read out without its
// shortcut mark.
void Name(QWidget* widget, const char* objectName, const QString& name,
          const QString& description = {})
{
    widget->setObjectName(QLatin1String(objectName));
    widget->setAccessibleName(name);
    if (!description.isEmpty())
        widget->setAccessibleDescription(description);
}

} // namespace

void PracticeWindow::createControls()
{
    page_ = new QWidget(this);
    page_->setObjectName(QStringLiteral("practicePage"));
    deckBox_ = new QComboBox(page_);
    Name(deckBox_, "deckBox", QStringLiteral("練習範圍"),
         QStringLiteral("香港小一至小六的字、常用字、其餘字、溫習常錯字或貼上的文字"));
    // Its list of choices, read when it opens.
    deckBox_->view()->setAccessibleName(QStringLiteral("練習範圍"));
    textEdit_ = new QPlainTextEdit(page_);
    Name(textEdit_, "textEdit", QStringLiteral("要練習的文字"),
         QStringLiteral("貼上一段文字，按「練習這段文字」逐一練習其中的字"));
    // Otherwise the editor would take Tab as text, and the keyboard alone could not move on to the
    // next control.
    textEdit_->setTabChangesFocus(true);
    textEdit_->setPlaceholderText(QStringLiteral("在這裏貼上要練習的文字"));
    textEdit_->setFixedHeight(56);
    textButton_ = new QPushButton(QStringLiteral("練習這段文字(&T)"), page_);
    Name(textButton_, "textButton", QStringLiteral("練習這段文字"));
    passageButton_ = new QPushButton(QStringLiteral("打一段文字(&P)"), page_);
    Name(
        passageButton_, "passageButton", QStringLiteral("打一段文字"),
        QStringLiteral(
            "像用輸入法一樣打出文字框裏的文字，或所選範圍的 100 個字：打碼後按空白鍵或數字鍵選字"));
    worksheetButton_ = new QPushButton(QStringLiteral("工作紙(&W)…"), page_);
    Name(worksheetButton_, "worksheetButton", QStringLiteral("工作紙"),
         QStringLiteral("列印或另存 PDF：所選範圍或文字框裏的字，每字五格寫倉頡碼，附答案"));
    // Passages and worksheets are both built from the details table. Without it openPassage
    // returns null and worksheet an empty sheet, so the buttons are off.
    for (QPushButton* button : {passageButton_, worksheetButton_})
        button->setEnabled(details_.table != nullptr);

    // The big character labels the code box: its focus and Where Am I read the prompt.
    charLabel_ = new QLabel(page_);
    Name(charLabel_, "charLabel", QStringLiteral("練習的字"));
    charLabel_->setFont(FaceFont(KaiFace, 150));
    charLabel_->setAlignment(Qt::AlignCenter);
    charLabel_->setFixedSize(220, 220);
    // A label leaves its background unpainted by default, and the cream Window colour set below
    // would not show.
    charLabel_->setAutoFillBackground(true);
    QPalette cream = charLabel_->palette();
    cream.setColor(QPalette::Window, Cream);
    cream.setColor(QPalette::WindowText, Navy);
    charLabel_->setPalette(cream);

    input_ = new PracticeEdit(page_);
    Name(input_, "practiceInput", QStringLiteral("倉頡碼"),
         QStringLiteral("打 A 至 Y 的字母，最多五個；Enter 檢查，空白鍵提示，Backspace 刪去"));
    input_->setFont(FaceFont(ArialFace, 32));
    QPalette navy = input_->palette();
    navy.setColor(QPalette::Text, Navy);
    input_->setPalette(navy);
    input_->setFixedWidth(170);
    charLabel_->setBuddy(input_);
    typedLabel_ = new QLabel(page_);
    Name(typedLabel_, "typedRadicals", TypedCaption);
    typedLabel_->setFont(FaceFont(KaiFace, 32));
    // The height is reserved, so the rows beneath do not jump when the first radical appears or
    // the last one goes.
    typedLabel_->setMinimumHeight(40);
    hintLabel_ = new QLabel(page_);
    Name(hintLabel_, "hintLabel", HintCaption);
    hintLabel_->setFont(FaceFont(MingFace, 18));
    feedback_ = new QLabel(page_);
    Name(feedback_, "feedback", VerdictCaption);
    feedback_->setFont(FaceFont(MingFace, 18));
    // VerdictText returns markup, so this label is fixed to rich text and left out of the
    // plain-text loop at the end.
    feedback_->setTextFormat(Qt::RichText);
    feedback_->setWordWrap(true);
    // A mistake's verdict takes at least three lines; keeping room for them while the label is
    // empty makes the buttons beneath move less.
    feedback_->setMinimumHeight(84);
    feedback_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hintButton_ = new QPushButton(QStringLiteral("提示（空白鍵）"), page_);
    Name(hintButton_, "hintButton", QStringLiteral("提示"),
         QStringLiteral("每按一次多顯示一個字根；用過提示的答案算作未記熟"));
    nextButton_ = new QPushButton(QStringLiteral("下一個（Enter）"), page_);
    Name(nextButton_, "nextButton", QStringLiteral("下一個"));
    // No mistake is waiting to be passed yet; drawPrompt enables the button while the prompt is
    // Waiting.
    nextButton_->setEnabled(false);

    keyboard_ = new KeyboardPicture(page_);
    roundLabel_ = new QLabel(page_);
    Name(roundLabel_, "roundLabel", QStringLiteral("這一輪"));
    roundLabel_->setFont(FaceFont(MingFace, 16));
    confusedLabel_ = new QLabel(page_);
    Name(confusedLabel_, "confusedLabel", QStringLiteral("最常混淆的字母"));
    confusedLabel_->setFont(FaceFont(MingFace, 16));
    confusedLabel_->setWordWrap(true);
    chart_ = new ProgressChart(page_);
    notice_ = new QLabel(page_);
    Name(notice_, "notice", NoticeCaption);
    notice_->setFont(FaceFont(MingFace, 14));
    notice_->setWordWrap(true);
    notice_->setStyleSheet(QStringLiteral("color: #803000"));
    announcer_ = new Announcer(this);

    // Paths and system messages are shown as they are, never read as markup.
    for (QLabel* label :
         {charLabel_, typedLabel_, hintLabel_, roundLabel_, confusedLabel_, notice_})
        label->setTextFormat(Qt::PlainText);
}

// The inner layouts are made without a parent: addLayout takes each one over, and the outermost,
// built on page_, ends up owning them. From top to bottom come the range and text, the character
// with its answer column, the keyboard, the statistics and the notice.
void PracticeWindow::layOut()
{
    auto* deckLabel = new QLabel(QStringLiteral("練習範圍(&L)："), page_);
    // A label's & shortcut works through its buddy: Alt+L moves the focus to deckBox_, and Alt+X
    // below to textEdit_.
    deckLabel->setBuddy(deckBox_);
    auto* textLabel = new QLabel(QStringLiteral("文字(&X)："), page_);
    textLabel->setBuddy(textEdit_);
    for (QLabel* label : {deckLabel, textLabel})
        label->setFont(FaceFont(MingFace, 16));

    auto* top = new QGridLayout;
    top->addWidget(deckLabel, 0, 0);
    top->addWidget(deckBox_, 0, 1);
    top->addWidget(textLabel, 1, 0, Qt::AlignTop);
    top->addWidget(textEdit_, 1, 1);
    auto* deckButtons = new QHBoxLayout;
    deckButtons->addWidget(passageButton_);
    deckButtons->addWidget(worksheetButton_);
    top->addLayout(deckButtons, 0, 2);
    top->addWidget(textButton_, 1, 2, Qt::AlignTop);
    // Spare width goes to the range box and the text editor; the labels and buttons beside them
    // keep their own width.
    top->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hintButton_);
    buttons->addWidget(nextButton_);
    buttons->addStretch();
    auto* answerColumn = new QVBoxLayout;
    answerColumn->addWidget(input_);
    answerColumn->addWidget(typedLabel_);
    answerColumn->addWidget(hintLabel_);
    answerColumn->addWidget(feedback_);
    answerColumn->addLayout(buttons);
    // The stretch soaks up spare height, so the rows stay together at the top instead of drifting
    // apart.
    answerColumn->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(charLabel_, 0, Qt::AlignTop);
    middle->addSpacing(12);
    // With stretch 1 against the character's 0, a wider window widens the answers and not the
    // picture of the character.
    middle->addLayout(answerColumn, 1);

    auto* statsColumn = new QVBoxLayout;
    statsColumn->addWidget(roundLabel_);
    statsColumn->addWidget(confusedLabel_);
    statsColumn->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(statsColumn, 1);
    bottom->addWidget(chart_);

    auto* page = new QVBoxLayout(page_);
    page->addLayout(top);
    page->addLayout(middle);
    page->addWidget(keyboard_, 0, Qt::AlignHCenter);
    page->addLayout(bottom);
    page->addWidget(notice_);
    scroll_ = new ScrollPage(this, page_);

    // Each call puts its second widget right after its first, so the pairs have to form one chain
    // in this order. The chain begins at the code box, where by order of creation deckBox_ would
    // come first.
    setTabOrder(input_, hintButton_);
    setTabOrder(hintButton_, nextButton_);
    setTabOrder(nextButton_, deckBox_);
    setTabOrder(deckBox_, textEdit_);
    setTabOrder(textEdit_, textButton_);
    setTabOrder(textButton_, passageButton_);
    setTabOrder(passageButton_, worksheetButton_);
}

} // namespace pelvoro
