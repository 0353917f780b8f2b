#ifndef ZEPH_USER_TRUST_LIST_H
#define ZEPH_USER_TRUST_LIST_H

#include <QList>
#include <QString>

#include "user/trust_user_info.h"

// The trusted users of incoming network casts, kept in "trust.list" in the configuration
// folder as a JSON array (null when empty) whose "id" members are stored encoded. Every call
// reads the file afresh; the changing calls rewrite it whole through a temporary file, so a
// failed write leaves the old list in place, and announce the change on the message hub
// only once the new list is on disk. A list that exists but cannot be read or parsed is never
// overwritten: the user's entries would be lost.
//
// Callers run on any one thread at a time; two overlapping changes would lose one.

// The whole file text; false (text unchanged) when it is missing, empty or unreadable.
bool readTrustInfo(QString& text);
// Appends the stored entries to `list`; false when the file is missing, empty or not JSON.
bool readTrustList(QList<TrustUserInfo>& list);
// Replaces the file with `list`; entries with no trust time are stored with the current time.
bool writeTrustList(QList<TrustUserInfo>& list);
// Replaces the entry with the same id in place or appends it; announces flag 0.
bool addTrustUser(TrustUserInfo& entry);
// Replaces the entry with the same id; false when there is none. Announces flag 2.
bool updateTrustUser(const TrustUserInfo& entry);
// Removes the entry with the same id (if any); announces flag 1.
bool removeTrustUser(const TrustUserInfo& entry);
// Copies the first entry with `id` into `entry`.
bool getTrustUser(const QString& id, TrustUserInfo& entry);

#endif  // ZEPH_USER_TRUST_LIST_H
