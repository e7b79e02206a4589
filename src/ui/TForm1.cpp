#include "TForm1.h"
#include "ui_TForm1.h"
#include "VelmoraVersion.h"

#include "generation/PasswordBuilder.h"
#include "generation/Strength.h"
#include "platform/Clipboard.h"
#include "platform/ErrorReport.h"
#include "platform/FileDialogMemory.h"
#include "platform/PathFolder.h"
#include "platform/TextFileSaveDialog.h"
#include "platform/TextFileWriter.h"
#include "platform/WebAddress.h"
#include "platform/WindowFont.h"
#include "random/RandomSource.h"
#include "ui/ClassicLook.h"
#include "ui/EdgeLine.h"
#include "ui/Language.h"
#include "ui/LeftToRightDelegate.h"
#include "ui/ReadablePalette.h"

#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>

#include <new>

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TForm1>()),
      m_rowImage(QStringLiteral(":/ImageList2/0-key.png"))
{
    // Before the controls exist, so they take the font as they are made: set afterwards, it
    // would reach each of them as a change and lay them all out again.
    setFont(velmora::platform::windowFont());
    ui->setupUi(this);

    setWindowIcon(QIcon(QStringLiteral(":/icons/velmora.png")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    setAutoFillBackground(true);
    new velmora::ui::EdgeLine(ui->ToolBar1, Qt::BottomEdge);
    new velmora::ui::EdgeLine(ui->Panel1, Qt::TopEdge);
    auto *look = new velmora::ui::ClassicLook;
    look->setParent(this);
    for (QWidget *control :
         std::initializer_list<QWidget *>{ui->tbtnCOPY, ui->tbtnSAVE, ui->GroupBox1})
        control->setStyle(look);

    QHeaderView *header = ui->LVPass->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setMaximumSectionSize(250);
    ui->LVPass->setColumnWidth(0, 250);
    ui->LVPass->setItemDelegate(new velmora::ui::LeftToRightDelegate(ui->LVPass));

    ui->tbtnCOPY->setMenu(ui->pmnuCOPY);
    ui->tbtnSAVE->setMenu(ui->pmnuSAVE);
    // Set here, not in the layout file: a button's caption replaces its shortcut with its
    // mnemonic, and the layout sets the caption last.
    ui->tbtnGENERATE->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    // The drop-down menus are only on screen while open; their shortcuts work window-wide.
    addActions(ui->pmnuCOPY->actions());
    addActions(ui->pmnuSAVE->actions());

    connect(ui->tbtnGENERATE, &QToolButton::clicked, this, &TForm1::tbtnGENERATEClick);
    connect(ui->pmnu_COPY, &QAction::triggered, this, &TForm1::pmnu_COPYClick);
    connect(ui->pmnu_COPYALL, &QAction::triggered, this, &TForm1::pmnu_COPYALLClick);
    connect(ui->pmnu_SAVE, &QAction::triggered, this, &TForm1::pmnu_SAVEClick);
    connect(ui->pmnu_SAVEALL, &QAction::triggered, this, &TForm1::pmnu_SAVEALLClick);
    connect(ui->tbtnABOUT, &QToolButton::clicked, this, &TForm1::tbtnABOUTClick);
    connect(ui->tbtnHOMEPAGE, &QToolButton::clicked, this, &TForm1::tbtnHOMEPAGEClick);
    connect(ui->mnuABOUT, &QAction::triggered, this, &TForm1::mnuABOUTClick);
    connect(ui->mnuWEB, &QAction::triggered, this, &TForm1::mnuWEBClick);
    connect(ui->mnuEXIT, &QAction::triggered, this, &TForm1::mnuEXITClick);

    writeChoosersNumbers();
    followDesktopColours();
    keepCaptionsWhole();
    mirrorForRightToLeft();
    setCounter(0);
    // The menu bar sits above the 497 x 335 client area; the window takes its natural size and
    // keeps it.
    adjustSize();
    setFixedSize(size());
}

TForm1::~TForm1()
{
    // The dialog writes its memories as it is destroyed: put them back once it is gone. Taken
    // just before, the snapshot keeps whatever other programs wrote there while this one ran.
    if (sdPASS) {
        const velmora::platform::FileDialogMemory memory;
        delete sdPASS;
    }
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    if (const QScreen *screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

bool TForm1::event(QEvent *event)
{
    // A theme switched while the program runs: the window's own palette does not follow the
    // desktop's by itself.
    if (event->type() == QEvent::ApplicationPaletteChange)
        followDesktopColours();
    return QMainWindow::event(event);
}

void TForm1::followDesktopColours()
{
    setPalette(velmora::ui::readablePalette(QApplication::palette(this)));
}

void TForm1::tbtnGENERATEClick()
{
    if (!ui->cbLCASE->isChecked() && !ui->cbUCASE->isChecked() && !ui->cbNUM->isChecked() &&
        !ui->cbSYM->isChecked())
        return;

    ui->LVPass->setRowCount(0);
    m_batchSets = {ui->cbLCASE->isChecked(), ui->cbUCASE->isChecked(), ui->cbNUM->isChecked(),
                   ui->cbSYM->isChecked()};
    m_batchLength = chosenNumber(ui->cbPANJANGPASS);
    QString failure;
    try {
        do {
            QString password;
            BuildPassword(chosenNumber(ui->cbPANJANGPASS), password);
            AddPasswordToList(password);
        } while (ui->LVPass->rowCount() < chosenNumber(ui->cbJUMLAHPASS));
    } catch (const velmora::RandomSourceError &error) {
        // A password built from a failed source could be short or guessable: stop the batch
        // here and keep only the passwords that were built whole.
        failure = velmora::platform::coreMessage(QString::fromUtf8(error.what()));
    } catch (const std::bad_alloc &) {
        failure = tr("There is not enough memory to make the passwords");
    }
    setCounter(ui->LVPass->rowCount());
    if (!failure.isEmpty())
        velmora::platform::reportError(this, failure);
}

void TForm1::BuildPassword(int Length, QString &Password)
{
    Password.clear();
    velmora::CharacterSets sets;
    sets.lowercase = ui->cbLCASE->isChecked();
    sets.uppercase = ui->cbUCASE->isChecked();
    sets.digits = ui->cbNUM->isChecked();
    sets.symbols = ui->cbSYM->isChecked();
    Password = QString::fromLatin1(
        velmora::buildPassword(sets, Length, velmora::RandomSource::instance()));
}

void TForm1::AddPasswordToList(const QString &Password)
{
    const int row = ui->LVPass->rowCount();
    ui->LVPass->insertRow(row);
    auto *item = new QTableWidgetItem(m_rowImage, Password);
    // A long password is drawn cut short with an ellipsis in the fixed column; its tooltip and
    // what a screen reader says carry all of it. The tooltip is marked up so that a password
    // such as "a<b>c" is not taken for markup, and keeps left to right as the row does.
    item->setToolTip(QStringLiteral("<p dir=\"ltr\">%1</p>").arg(Password.toHtmlEscaped()));
    item->setData(Qt::AccessibleTextRole, Password);
    ui->LVPass->setItem(row, 0, item);
}

void TForm1::setCounter(int count)
{
    const QLocale numbers = velmora::ui::numberLocale();
    QLabel *counter = ui->lblJUMLAHPASS;
    counter->setText(numbers.toString(count));
    // Grow with the number, away from its caption, as the label is not in a layout.
    const int captionSide = counter->geometry().right();
    counter->resize(qMax(6, counter->sizeHint().width()), counter->height());
    if (isRightToLeft())
        counter->move(captionSide - counter->width() + 1, counter->y());

    const double bits = velmora::strengthBits(m_batchSets, m_batchLength);
    ui->lblSTRENGTH->setText(count > 0 ? tr("%1 bits each").arg(numbers.toString(bits, 'f', 1))
                                       : QString());

    // A screen reader announces a label by its name alone: give it the caption with the value.
    counter->setAccessibleName(ui->Label3->text() + QLatin1Char(' ') + counter->text());
    ui->lblSTRENGTH->setAccessibleName(ui->lblSTRENGTH->text().isEmpty()
                                           ? tr("Strength")
                                           : tr("Strength: %1").arg(ui->lblSTRENGTH->text()));
}

void TForm1::keepCaptionsWhole()
{
    // The layout's widths leave little room beside a caption, and this style puts a wide gap
    // beside a check box. Where a caption would be cut, its control grows to the right,
    // staying where it is.
    const int counterGap = ui->lblJUMLAHPASS->x() - ui->Label3->geometry().right() - 1;
    for (QWidget *control : std::initializer_list<QWidget *>{
             ui->cbLCASE, ui->cbUCASE, ui->cbNUM, ui->cbSYM, ui->Label1, ui->Label2, ui->Label3})
        control->resize(qMax(control->width(), control->sizeHint().width()), control->height());
    // The counter follows its caption when the caption grew into it, as with a wider Tahoma.
    ui->lblJUMLAHPASS->move(
        qMax(ui->lblJUMLAHPASS->x(), ui->Label3->geometry().right() + 1 + counterGap),
        ui->lblJUMLAHPASS->y());
}

void TForm1::writeChoosersNumbers()
{
    // The form lists the values in ASCII digits; each is kept as the item's data and shown as
    // the language writes numbers (Arabic-Indic digits in Arabic).
    const QLocale numbers = velmora::ui::numberLocale();
    for (QComboBox *chooser : {ui->cbPANJANGPASS, ui->cbJUMLAHPASS}) {
        for (int i = 0; i < chooser->count(); ++i) {
            const int value = chooser->itemText(i).toInt();
            chooser->setItemData(i, value);
            chooser->setItemText(i, numbers.toString(value));
        }
    }
}

int TForm1::chosenNumber(const QComboBox *chooser)
{
    return chooser->currentData().toInt();
}

void TForm1::mirrorForRightToLeft()
{
    // The controls are placed one by one, which Qt does not mirror as it mirrors layouts: in a
    // right-to-left language each takes the mirrored place in its panel. Captions that grew have
    // grown to the left.
    if (!isRightToLeft())
        return;
    for (QWidget *panel :
         std::initializer_list<QWidget *>{ui->centralwidget, ui->GroupBox1, ui->Panel1}) {
        for (QWidget *control : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (control->isWindow())
                continue;
            const QRect place = control->geometry();
            control->move(panel->width() - place.x() - place.width(), place.y());
        }
    }
}

int TForm1::selectedRow() const
{
    const QModelIndexList rows = ui->LVPass->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

QString TForm1::rowCaption(int row) const
{
    const QTableWidgetItem *item = ui->LVPass->item(row, 0);
    return item ? item->text() : QString();
}

void TForm1::stageAllRows()
{
    for (int row = 0; row < ui->LVPass->rowCount(); ++row)
        mmPASS.add(rowCaption(row).toLatin1().toStdString());
}

velmora::platform::TextFileSaveDialog *TForm1::saveDialog()
{
    // Built on first use: a file dialog reads folders and icons, which would slow the start.
    if (!sdPASS) {
        sdPASS = new velmora::platform::TextFileSaveDialog(this);
        sdPASS->setObjectName(QStringLiteral("sdPASS"));
        sdPASS->setWindowTitle(tr("Save password(s)..."));
        sdPASS->setNameFilter(tr("Text Document (*.txt)"));
        sdPASS->setDefaultSuffix(QStringLiteral("txt"));
    }
    return sdPASS;
}

QString TForm1::saveStagedText()
{
    velmora::platform::TextFileSaveDialog *dialog = saveDialog();
    // The first save of a run opens in the program's folder (or the user's documents where that
    // folder is not the user's to write), later ones in the last file's.
    dialog->setInitialDir(dialog->fileName().isEmpty()
                              ? velmora::platform::firstSaveFolder()
                              : velmora::platform::folderOf(dialog->fileName()));
    if (!dialog->execute())
        return {};
    return velmora::platform::writeTextFile(dialog->fileName(), mmPASS.text());
}

void TForm1::pmnu_COPYClick()
{
    try {
        if (ui->LVPass->rowCount() > 0) {
            mmPASS.clear();
            const int row = selectedRow();
            if (row >= 0) {
                mmPASS.add(rowCaption(row).toLatin1().toStdString());
                velmora::platform::copySecretText(QString::fromLatin1(mmPASS.text()));
            }
        }
    } catch (...) {
        // A copy that did not happen leaves the clipboard as it was, which the user can see;
        // this command does not report.
    }
    mmPASS.clear();
}

void TForm1::pmnu_COPYALLClick()
{
    mmPASS.clear();
    if (ui->LVPass->rowCount() > 0) {
        stageAllRows();
        if (!mmPASS.isEmpty())
            velmora::platform::copySecretText(QString::fromLatin1(mmPASS.text()));
    }
    mmPASS.clear();
}

void TForm1::pmnu_SAVEClick()
{
    // Unlike a copy, a failed save is invisible until the password is needed: report it as
    // "Save all passwords" does.
    QString failure;
    const int row = selectedRow();
    if (row >= 0 && !rowCaption(row).isEmpty()) {
        mmPASS.clear();
        mmPASS.add(rowCaption(row).toLatin1().toStdString());
        failure = saveStagedText();
    }
    finishSave(failure);
}

void TForm1::pmnu_SAVEALLClick()
{
    QString failure;
    mmPASS.clear();
    if (ui->LVPass->rowCount() > 0) {
        stageAllRows();
        if (!mmPASS.isEmpty())
            failure = saveStagedText();
    }
    finishSave(failure);
}

void TForm1::finishSave(const QString &failure)
{
    mmPASS.clear();
    if (!failure.isEmpty())
        velmora::platform::reportError(this, failure);
}

void TForm1::tbtnABOUTClick()
{
    const QString text =
        tr("Velmora\nVersion: %1\n\nCopyright \u00A9 %2 %3")
            .arg(QStringLiteral(VELMORA_VERSION_SHORT), QStringLiteral(VELMORA_COPYRIGHT_YEAR),
                 QStringLiteral(VELMORA_COPYRIGHT_HOLDER));
    QMessageBox box(QMessageBox::Information, tr("About", "title of the About box"), text,
                    QMessageBox::Ok, this);
    box.exec();
}

void TForm1::tbtnHOMEPAGEClick()
{
    velmora::platform::openWebAddress(QUrl(QStringLiteral(VELMORA_HOMEPAGE)));
}

void TForm1::mnuABOUTClick()
{
    ui->tbtnABOUT->click();
}

void TForm1::mnuWEBClick()
{
    ui->tbtnHOMEPAGE->click();
}

void TForm1::mnuEXITClick()
{
    close();
}
