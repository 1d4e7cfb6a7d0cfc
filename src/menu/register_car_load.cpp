/*
 * Connects the names used in data with the members of CarLoad and its renderer record. The
 * record's names differ from its members: data says Render and MeshIndex for _render and
 * _meshIndex. Renaming a string here therefore breaks existing data, while renaming a member does
 * not.
 */
#include "menu/register_car_load.h"

#include "menu/car_load.h"
#include "platform/data/registry.h"
#include "platform/render/components/mesh_renderer.h"
#include "platform/render/components/projector.h"

void RegisterCarLoad() {
    using Platform::Register;
    Platform::RegisterRecord<VehicleRenderer>("VehicleRenderer")
        .Field("Render", &VehicleRenderer::_render)
        .Field("MeshIndex", &VehicleRenderer::_meshIndex);
    Register<CarLoad>("CarLoad")
        .Field("_index", &CarLoad::_index)
        .Field("_carFrameRenderers", &CarLoad::_carFrameRenderers)
        .Field("_mirrorRenderers", &CarLoad::_mirrorRenderers)
        .Field("_neon", &CarLoad::_neon)
        .Operation("SetIndex", &CarLoad::SetIndex);
}
