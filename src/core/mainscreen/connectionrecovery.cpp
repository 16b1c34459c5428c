/*
 * Checks and reopens the system and company connections of the RuntimeContext. A null connection
 * is skipped.
 */
#include "connectionrecovery.h"

namespace kasszel {

bool ConnectionLost(RuntimeContext& ctx)
{
    for (Database* db : {ctx.systemDb.get(), ctx.companyDb.get()}) {
        if (db && !db->answers()) {
            return true;
        }
    }
    return false;
}

bool ReopenConnections(RuntimeContext& ctx)
{
    try {
        for (Database* db : {ctx.systemDb.get(), ctx.companyDb.get()}) {
            if (db) {
                // The first failing reopen stops the loop; connections reopened before it stay
                // open.
                db->reopen();
            }
        }
        return true;
    } catch (const DbError&) {
        return false;
    }
}

} // namespace kasszel
