// FrameLODSelect.cpp -- picture choice, switching only what changes.
#include "weapons/FrameLODSelect.h"

#include "names/SceneNames.h"
#include "platform/ui/RawImage.h"

namespace cg {

// Shows one of three child pictures by distance and colours them together. LoadSelection and
// SetColor both run Init first, so the children are looked up once, on first use, whichever call
// comes first.
void FrameLODSelect::Init() {
  if (initDone_) return;
  initDone_ = true;
  // No picture counts as chosen yet, so the first selection sets all three.
  auto find = [&](const char* name, Ref<GameObject>& object, Ref<RawImage>& image) {
    object = gameObject().FindChild(name);
    if (GameObject* o = object.get()) image = o->GetComponent<RawImage>();
  };
  find(names::kFrameLOD0, FrameLOD0, rawImageFrameLOD0);
  find(names::kFrameLOD1, FrameLOD1, rawImageFrameLOD1);
  find(names::kFrameLOD2, FrameLOD2, rawImageFrameLOD2);
}

void FrameLODSelect::LoadSelection(float dist) {
  Init();
  // The limits belong to the farther picture: with the defaults, 999 gives 0, 1000 gives 1 and
  // 3000 gives 2.
  int selected = dist < distanceLOD0 ? 0 : (dist < distanceLOD1 ? 1 : 2);
  bool* flags[3] = {&activeLOD0, &activeLOD1, &activeLOD2};
  // The flags remember the last choice, so repeated calls within one distance band touch no
  // objects.
  if (*flags[selected]) return;
  GameObject* pictures[3] = {FrameLOD0.get(), FrameLOD1.get(), FrameLOD2.get()};
  for (int i = 0; i < 3; ++i) {
    bool wanted = i == selected;
    if (pictures[i] && pictures[i]->activeSelf() != wanted) pictures[i]->SetActive(wanted);
    *flags[i] = wanted;
  }
}

// Hidden pictures are coloured too, so a later switch by distance shows the right colour without
// another call.
void FrameLODSelect::SetColor(Color colorLoc) {
  Init();
  for (RawImage* image :
       {rawImageFrameLOD0.get(), rawImageFrameLOD1.get(), rawImageFrameLOD2.get()})
    if (image) image->color = colorLoc;
}

CG_REFLECT(FrameLODSelect, CG_FIELD(distanceLOD0), CG_FIELD(distanceLOD1), CG_FIELD(FrameLOD0),
           CG_FIELD(rawImageFrameLOD0), CG_FIELD(activeLOD0), CG_FIELD(FrameLOD1),
           CG_FIELD(rawImageFrameLOD1), CG_FIELD(activeLOD1), CG_FIELD(FrameLOD2),
           CG_FIELD(rawImageFrameLOD2), CG_FIELD(activeLOD2), CG_OP(LoadSelection), CG_OP(SetColor))

}  // namespace cg
