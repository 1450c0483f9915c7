extends Node

# 1,000 movers and 100 routines looping on a half-second wait; after 120 frames of warm-up,
# the mean over 3,000 frames of the time from one frame to the next (Godot's whole main loop:
# timers, process callbacks, physics, and the draw of an empty view).
const Mover = preload("res://Mover.gd")
const WARMUP = 120
const FRAMES = 3000

var frame = 0
var last = 0
var total = 0
var pulses = 0

func _ready():
	for i in range(1000):
		var mover = Spatial.new()
		mover.set_script(Mover)
		add_child(mover)
	for i in range(100):
		beat()

func beat():
	while true:
		yield(get_tree().create_timer(0.5), "timeout")
		pulses += 1

func _process(_delta):
	var now = OS.get_ticks_usec()
	frame += 1
	if frame > WARMUP:
		total += now - last
	last = now
	if frame == WARMUP + FRAMES:
		print("godot3 peer scene: %.1f us per frame" % (float(total) / FRAMES))
		get_tree().quit()
