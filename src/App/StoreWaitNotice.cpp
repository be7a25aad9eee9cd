#include "App/StoreWaitNotice.h"

#include "Services/StoreWait.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

StoreWaitNotice::StoreWaitNotice(const QString &storeFile, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(StoreWait::noticeTitle());

    auto *icon = new QLabel;
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);

    auto *headline = new QLabel(StoreWait::noticeText());
    QFont bold = headline->font();
    bold.setBold(true);
    headline->setFont(bold);
    auto *detail = new QLabel(StoreWait::noticeDetail(storeFile));
    detail->setWordWrap(true);
    // A path is what the user may look for in another program.
    detail->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *texts = new QVBoxLayout;
    texts->addWidget(headline);
    texts->addWidget(detail);
    texts->addStretch();
    auto *body = new QHBoxLayout;
    body->addWidget(icon);
    body->addSpacing(12);
    body->addLayout(texts, 1);

    auto *buttons = new QDialogButtonBox;
    QPushButton *quit = buttons->addButton(StoreWait::quitButton(), QDialogButtonBox::ActionRole);
    // The notice comes by itself, maybe while the user types elsewhere:
    // Return must not quit, and the notice takes no keys until clicked.
    quit->setAutoDefault(false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    connect(quit, &QPushButton::clicked, this, &StoreWaitNotice::quitRequested);
    connect(new QShortcut(QKeySequence::Quit, this), &QShortcut::activated, this,
        &StoreWaitNotice::quitRequested);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
    setMinimumWidth(440);
}
