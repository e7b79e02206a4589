/*
 * Times making fifty passwords of forty characters twice over, once through a click in the shown
 * window and once through the builder alone, and also times one buildPassword call. QTEST_MAIN
 * runs the private slots in turn, and QBENCHMARK repeats its block as often as the measurement
 * needs. The first figure less the last leaves roughly what the window and its list cost.
 */
#include "generation/PasswordBuilder.h"
#include "random/RandomSource.h"
#include "ui/TForm1.h"

#include <QtTest>

#include <QComboBox>
#include <QTableWidget>
#include <QToolButton>

// Figures, not checks: run by benchmarks/run.sh, never by the test command.
class BenchGenerate : public QObject
{
    Q_OBJECT

private slots:
    void generateFiftyOfForty();
    void buildPasswordAlone();
    void fiftyPasswordsWithoutTheList();
};

void BenchGenerate::generateFiftyOfForty()
{
    TForm1 window;
    window.show();
    // Waiting here keeps the window's first appearance out of the timed clicks.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QComboBox *>("cbPANJANGPASS")->setCurrentText("40");
    window.findChild<QComboBox *>("cbJUMLAHPASS")->setCurrentText("50");
    auto *generate = window.findChild<QToolButton *>("tbtnGENERATE");
    auto *list = window.findChild<QTableWidget *>("LVPass");

    QBENCHMARK {
        generate->click();
    }
    QCOMPARE(list->rowCount(), 50);
}

void BenchGenerate::buildPasswordAlone()
{
    const velmora::CharacterSets all;
    // The sum gives each result a use and the check below something to test.
    std::size_t built = 0;
    QBENCHMARK {
        built += velmora::buildPassword(all, 40, velmora::RandomSource::instance()).size();
    }
    QVERIFY(built > 0);
}

// The builder's share of a Generate: fifty passwords as the window builds them, no list.
void BenchGenerate::fiftyPasswordsWithoutTheList()
{
    const velmora::CharacterSets all;
    QStringList passwords;
    QBENCHMARK {
        passwords.clear();
        for (int i = 0; i < 50; ++i)
            passwords << QString::fromLatin1(
                velmora::buildPassword(all, 40, velmora::RandomSource::instance()));
    }
    QCOMPARE(passwords.size(), 50);
}

QTEST_MAIN(BenchGenerate)
#include "bench_generate.moc"
