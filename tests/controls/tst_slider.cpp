#include <QTest>
class T final : public QObject { Q_OBJECT };
QTEST_MAIN(T)
#include "tst_slider.moc"
