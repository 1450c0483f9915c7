extends Spatial

# Adds the frame time to its local x position and counts frames.
var frames = 0

func _process(delta):
	translation.x += delta
	frames += 1
