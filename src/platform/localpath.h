#pragma once

#include <QString>

// The folder where the application writes what it opens, attaches or caches
// (invitations, contact cards, HTML pages, picture copies), without a
// trailing separator. On Windows a "brindel" folder inside the documents
// folder, created on first use; elsewhere the documents folder itself.
QString localPath();

// The documents folder the system gives the user, itself (created when
// missing), without a trailing separator: the exports are written there.
QString documentsPath();
