/*
 * Holds the single table from event name to handler list, the tracer, and the parts of Messenger
 * that need no argument types. The AddListener and Broadcast templates reach the table through
 * here and cast each entry to the typed list they expect.
 */
#include "core/Messenger.h"

Messenger::Table& Messenger::eventTable() {
    // Function-local so that handlers added by static initialisers of other files find it built.
    static Table table;
    return table;
}

std::unique_ptr<Messenger::ListBase>& Messenger::OnListenerAdding(std::string_view eventType) {
    Table& table = eventTable();
    auto it = table.find(eventType);
    // A new name starts with a null list, which AddListener then fills through the returned
    // reference; map insertions never move existing entries.
    if (it == table.end()) it = table.emplace(std::string(eventType), nullptr).first;
    return it->second;
}

void Messenger::ThrowInvalidType(std::string_view eventType, const ListBase& existing, const char* adding) {
    throw ListenerException("Attempting to add listener with inconsistent signature for event type " +
                            std::string(eventType) + ". Current listeners have type " + existing.Signature() +
                            " and listener being added has type " + adding);
}

Messenger::Tracer& Messenger::tracer() {
    static Tracer trace;
    return trace;
}

void Messenger::SetTracer(Tracer tracer_) { tracer() = std::move(tracer_); }

void Messenger::ClearAllDelegate() { eventTable().clear(); }

bool Messenger::HasEvent(std::string_view eventType) {
    Table& table = eventTable();
    return table.find(eventType) != table.end();
}

std::size_t Messenger::ListenerCount(std::string_view eventType) {
    Table& table = eventTable();
    auto it = table.find(eventType);
    // An entry may still be null, so finding the name isn't enough.
    return (it == table.end() || !it->second) ? 0 : it->second->Count();
}
