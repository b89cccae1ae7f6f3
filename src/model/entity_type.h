#pragma once
// The kinds of entity. The numbers are what a document stores in an entity's TYPE, so they
// never change; a file may hold other numbers, which name no kind.

enum EntityType : int {
    kEntityClass = 0,       // pupils taught together; may not be in two lessons at once
    kEntityTeacher = 1,     // teaching staff
    kEntityOtherStaff = 2,  // other staff; counts as staff wherever teachers do
    kEntityAssistant = 3,   // listed with the staff, not counted as staff
    kEntityRoom = 4,        // kept in room lists, never among the members
    kEntityEquipment = 5,   // never free for booking; left out of the load check
};

// Kinds of GetParticipantsByType beyond the entity types.
enum ParticipantKind : int {
    kParticipantsAll = 6,    // every participant, rooms first
    kParticipantsStaff = 7,  // teachers and other staff
};

// Types 1 and 2 are the staff that make an entry staffed.
inline bool IsStaffEntityType(int type) { return type == kEntityTeacher || type == kEntityOtherStaff; }
