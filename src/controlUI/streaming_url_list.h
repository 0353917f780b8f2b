// The pop-up list of the camera push addresses: one row per address with a copy action.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QVBoxLayout;

class QStreamingUrlList : public QWidget {
  Q_OBJECT

 public:
  explicit QStreamingUrlList(QWidget* parent = nullptr);

  void setUrls(const QList<QString>& urls);
  QList<QString> urls() const { return m_urls; }
  // Shows the list under `anchor`, as wide as it.
  void showBelow(QWidget* anchor);

 signals:
  void signalUrlSelected(const QString& url);
  void signalCopyRequested(const QString& url);
  void signalVisibilityChanged(bool visible);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QList<QString> m_urls;
  QVBoxLayout* m_rows;
};
