/*
 * A move changes the index by one, sets the arrows to match and lets ShowCamera switch the
 * objects. OnStart resets the index without calling ShowCamera, so the camera first seen is
 * whichever the scene left active.
 */
#include "menu/arrow_camera_move.h"

#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"

void ArrowCameraMove::OnStart() {
    CameraNum = 0;
    if (LeftArrow) LeftArrow->SetInteractable(false);
}

void ArrowCameraMove::MoveLeft() {
    if (CameraNum <= 0) return;  // the left arrow is off at the first camera; a wired call does nothing
    const int old = CameraNum;
    CameraNum = old - 1;
    // Leaving index 1 lands on 0, the first camera, so the left arrow goes off.
    if (LeftArrow) LeftArrow->SetInteractable(old != 1);
    if (RightArrow) RightArrow->SetInteractable(true);
    ShowCamera();
}

void ArrowCameraMove::MoveRight() {
    const int count = static_cast<int>(Cameras.size());
    // An empty list gives count - 1 = -1, so the call returns before ShowCamera can index the
    // vector.
    if (CameraNum >= count - 1) return;
    const int old = CameraNum;
    CameraNum = old + 1;
    // With 3 cameras, stepping from 1 to 2 makes old + 2 equal 3: the last one is reached.
    if (count == old + 2) {
        if (RightArrow) RightArrow->SetInteractable(false);
        if (LeftArrow) LeftArrow->SetInteractable(true);
    } else {
        if (RightArrow) RightArrow->SetInteractable(true);
        if (LeftArrow) LeftArrow->SetInteractable(true);
    }
    ShowCamera();
}

void ArrowCameraMove::ShowCamera() {
    for (Platform::SceneObject* c : Cameras)
        if (c) c->SetActive(false);
    if (Platform::SceneObject* c = Cameras[CameraNum]) c->SetActive(true);
}
