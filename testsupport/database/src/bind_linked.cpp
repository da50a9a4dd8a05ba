/*
 * Points the function table in DATABASE's shared context at the linked BDD_ functions, so calls
 * made through that table need no lookup by name.
 */
#include "dbtest/bind_linked.h"

#include "database/core.h"
#include "tabulon/bdd.h"

namespace dbtest {

void BindLinked() {
  // A reference, not a copy: the assignments below change the context itself, replacing whatever
  // pointers it held.
  database::BddProcs& b = database::Ctx().bdd;
  b.OpenFileBDD = &BDD_OpenFileBDD;
  b.NewRelation = &BDD_NewRelation;
  b.CreateAttribut = &BDD_CreateAttribut;
  b.CreateNUplet = &BDD_CreateNUplet;
  b.ModifyNUplet = &BDD_ModifyNUplet;
  b.GetNUplet = &BDD_GetNUplet;
  b.SelectSingle = &BDD_SelectSingle;
  b.CountSelect = &BDD_CountSelect;
  b.GetFirstSelect = &BDD_GetFirstSelect;
  b.GetNextSelect = &BDD_GetNextSelect;
  b.GetDataSelect = &BDD_GetDataSelect;
  b.CountNUplet = &BDD_CountNUplet;
#ifndef FMGS_EDITION_A320
  // The A320 edition leaves these two pointers as they were.
  b.GetFirstNUplet = &BDD_GetFirstNUplet;
  b.GetNextNUplet = &BDD_GetNextNUplet;
#endif
  b.ApplySelect = &BDD_ApplySelect;
  b.GetNumLineSelect = &BDD_GetNumLineSelect;
  b.BuildTreeSelect = &BDD_BuildTreeSelect;
  b.BuildTreeCond = &BDD_BuildTreeCond;
  b.DeleteTree = &BDD_DeleteTree;
  b.SelectMultiple = &BDD_SelectMultiple;
  b.GetAttribut = &BDD_GetAttribut;
}

}  // namespace dbtest
