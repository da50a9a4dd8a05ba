// Head of a module's shared record: the two addresses that another module
// compares through the owner's Test entry before it binds the record.
#pragma once

struct PxRecordHead {
  const void* pFirst;  // address of the first member after the head
  const void* pLast;   // address of the last member (PLANNER) or just past the record (MCDU)
};
