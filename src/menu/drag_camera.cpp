/*
 * Looks up the orbit camera by name at the end of a frame, unless one is already set, and disables
 * itself if there is none.
 */
#include "menu/drag_camera.h"

#include "menu/camera_move.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

void DragCamera::OnStart() { StartSequence(FindCamera()); }

Platform::Sequence DragCamera::FindCamera() {
    co_await Platform::WaitEndOfFrame();
    if (!cm) {
        Platform::Scene* scene = gameObject().GetScene();
        if (Platform::SceneObject* o = scene ? scene->FindByName(DefaultCameraName) : nullptr)
            cm = o->GetComponent<CameraMove>();
    }
    if (!cm) SetEnabled(false);
}

void DragCamera::EnableDrag(bool state) {
    // A call made before the camera is found is dropped, not remembered.
    if (cm) cm->canDrag = state;
}
