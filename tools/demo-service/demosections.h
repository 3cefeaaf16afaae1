#pragma once

#include "demoreplies.h"

// The section lists over the salon: the searches read it, and the
// deletions, the merge of two clients (her animals, appointments and entries
// go to the one kept) and the new order of the services change it, so that
// every screen shows what was done. The receipts are the appointments that
// have one; the clients are listed with their animals named.
void addSectionEndpoints(const DemoAdd &add, DemoSalon &salon);

// The service's search: every word of the search, accents and case aside,
// somewhere in the record's texts.
bool demoSearchMatches(const QString &search, const QStringList &texts);

// The search as the service reads it: a phone typed with separators, as the
// program prints it ("514-555-0401", "514.555.0401", "(514) 555-0401"), is
// its digits, as the phones are stored; any other text is kept.
QString demoSearchText(const QString &search);

// A stored phone and its digits alone, so that either form finds it.
QStringList demoPhoneTexts(const QString &phone);
